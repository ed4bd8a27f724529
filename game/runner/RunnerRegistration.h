#pragma once

namespace ZBGameplay {

// Registers the runner's components (PlayerController, PlayerSplineController,
// PensionerCharacter) and its ControlMode. Registers the path types it builds on.
// Safe to call more than once.
void RegisterRunnerTypes();

}  // namespace ZBGameplay
