#pragma once

namespace ZBGameplay {

// Registers the steering components (and the swipe operations named in content).
// Safe to call more than once.
void RegisterSteeringTypes();

}  // namespace ZBGameplay
