/*
 * Resolves a level index to a scene by way of the shared looping rule.
 */
#include "game/scenes/SimpleSceneListData.h"

#include "game/scenes/SceneListLooping.h"

namespace ZBGameplay {

int SimpleSceneListData::LoopedLevel(int levelIndex, int loopedLevelbuffer) const {
    return LoopedListIndex(levelIndex, GetLevelCount(), loopedLevelbuffer);
}

SceneReference SimpleSceneListData::GetScene(int levelIndex, int loopedLevelbuffer) const {
    const int entry = LoopedLevel(levelIndex, loopedLevelbuffer);
    // The looped index is negative for an empty list or a negative level, so it is tested before
    // the cast to an unsigned index.
    return entry < 0 ? SceneReference{} : levels[static_cast<std::size_t>(entry)].scene;
}

}  // namespace ZBGameplay
