#pragma once
// Registers the stage-mood types with the content registry: LevelTimelineController.
// Calls Engine::RegisterTimelineTypes() too. Safe to call more than once.

namespace ZBGameplay {

void RegisterTimelineGameTypes();

}  // namespace ZBGameplay
