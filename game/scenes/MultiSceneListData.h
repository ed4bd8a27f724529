#pragma once
// An authored list of levels with several scenes each (stages or chunks), framed by
// optional start, in-between and final scenes. A configuration asset.
//
// Content: {"isDifficultyScaleData": false, "stageDifficultyData": {...},
//           "startScene": {"m_name": ""}, "inbetweenScene": {"m_name": ""},
//           "finalScene": {"m_name": ""},
//           "levels": [{"clientId": "baby-1", "scenes": [{"m_name": "StageBaby"}]}, ...]}

#include <string>
#include <vector>

#include "game/config/StageDifficultyData.h"
#include "game/scenes/SceneReference.h"

namespace ZBGameplay {

class MultiSceneListData {
public:
    struct LevelEntry {
        std::string clientId;
        std::vector<SceneReference> scenes;
    };

    bool isDifficultyScaleData = false;
    StageDifficultyData stageDifficultyData;
    SceneReference startScene;
    SceneReference inbetweenScene;
    SceneReference finalScene;
    std::vector<LevelEntry> levels;

    // The entry index a level index maps to (see SceneListLooping.h); -1 when empty.
    int LoopedLevel(int levelIndex, int loopedLevelbuffer) const;
    // The scenes of the looped entry; empty when the list is empty.
    std::vector<SceneReference> GetScenes(int levelIndex, int loopedLevelbuffer) const;
    // The client id of the looped entry; empty when the list is empty.
    std::string GetClientId(int stageIndex, int loopedLevelBuffer) const;
    int GetLevelCount() const { return static_cast<int>(levels.size()); }
};

}  // namespace ZBGameplay
