#pragma once
// An authored list of levels with one scene each, framed by an optional start and
// final scene. A configuration asset (content/resources/...).
//
// Content: {"startScene": {"m_name": ""}, "finalScene": {"m_name": ""},
//           "levels": [{"scene": {"m_name": "Level1"}}, ...]}

#include <vector>

#include "game/scenes/SceneReference.h"

namespace ZBGameplay {

class SimpleSceneListData {
public:
    struct LevelEntry {
        SceneReference scene;
    };

    SceneReference startScene;
    SceneReference finalScene;
    std::vector<LevelEntry> levels;

    // The entry index a level index maps to (see SceneListLooping.h); -1 when empty.
    int LoopedLevel(int levelIndex, int loopedLevelbuffer) const;
    // The scene of the looped entry; an empty reference when the list is empty.
    SceneReference GetScene(int levelIndex, int loopedLevelbuffer) const;
    int GetLevelCount() const { return static_cast<int>(levels.size()); }
};

}  // namespace ZBGameplay
