#pragma once
// Registers the game screens and their display components for content.

namespace ZBGameplay {

void RegisterScreenTypes();

}  // namespace ZBGameplay
