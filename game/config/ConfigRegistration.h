#pragma once

namespace ZBGameplay {

// Names the game's layers and registers the configuration records and StageType for
// content. Safe to call more than once.
void RegisterConfigTypes();

}  // namespace ZBGameplay
