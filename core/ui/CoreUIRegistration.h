#pragma once

namespace ZBUserInterface {

// Registers the screen stack's and pop-ups' content types and their UI actions (and
// the engine's UI and animation types they build on). Safe to call more than once.
void RegisterCoreUITypes();

}  // namespace ZBUserInterface
