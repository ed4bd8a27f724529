#pragma once
// Difficulty labels per level and stage, referenced by the multi-scene level list.
// Authoring data only: no game behaviour reads it.

#include <cstdint>
#include <string>
#include <vector>

namespace ZBGameplay {

struct LevelDifficulty {
    std::vector<std::int32_t> difficulties;  // one index into difficultyList per stage
};

struct StageDifficultyData {
    std::vector<std::string> difficultyList{"Easy", "Easy medium", "Medium", "Medium Hard", "Hard"};
    std::vector<LevelDifficulty> levels;
};

}  // namespace ZBGameplay
