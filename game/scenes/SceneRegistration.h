#pragma once

namespace ZBGameplay {

// Registers the stage-scene components and the scene-list records for content. Safe
// to call more than once.
void RegisterSceneTypes();

}  // namespace ZBGameplay
