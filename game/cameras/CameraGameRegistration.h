#pragma once
// Registers the game's camera components (CameraManager with its VirtualCamera record,
// CameraLookTarget, LevelCompleteCamera, LevelCompletePath, StartCamera) and the
// engine camera types they use. Safe to call more than once.

namespace ZBGameplay {

void RegisterCameraGameTypes();

}  // namespace ZBGameplay
