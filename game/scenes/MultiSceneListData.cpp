/*
 * Looks up level entries by an index that may run past the end of the list, with LoopedListIndex
 * choosing the entry.
 */
#include "game/scenes/MultiSceneListData.h"

#include "game/scenes/SceneListLooping.h"

namespace ZBGameplay {

int MultiSceneListData::LoopedLevel(int levelIndex, int loopedLevelbuffer) const {
    return LoopedListIndex(levelIndex, GetLevelCount(), loopedLevelbuffer);
}

std::vector<SceneReference> MultiSceneListData::GetScenes(int levelIndex, int loopedLevelbuffer) const {
    const int entry = LoopedLevel(levelIndex, loopedLevelbuffer);
    // The sign is tested before the cast, since -1 as a size_t would become a huge index. The
    // scenes are returned as a copy.
    return entry < 0 ? std::vector<SceneReference>{} : levels[static_cast<std::size_t>(entry)].scenes;
}

std::string MultiSceneListData::GetClientId(int stageIndex, int loopedLevelBuffer) const {
    const int entry = LoopedLevel(stageIndex, loopedLevelBuffer);
    return entry < 0 ? std::string{} : levels[static_cast<std::size_t>(entry)].clientId;
}

}  // namespace ZBGameplay
