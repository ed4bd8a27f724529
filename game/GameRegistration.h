#pragma once

namespace ZBGameplay {

// Registers every content type of the game and names its layers. Safe to call more
// than once.
void RegisterGameTypes();

}  // namespace ZBGameplay
