#pragma once
// The player's place in the game: the current level and stage (counted from 0),
// saved at once on every change, advanced when a stage is completed, and reported to
// analytics on stage start, completion and failure.
//
// Content: {"type": "GameProgressManager"}

#include <cstdint>

#include "core/singleton/MonoSingleton.h"
#include "engine/events/Event.h"

namespace ZBGameplay {

class GameProgressManager : public ZBCore::MonoSingleton<GameProgressManager> {
public:
    // Raised after a level has been completed.
    static Engine::Event<> LevelCompleted;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): event hub

    // The place is counted from 0; the counters stop at these (so no arithmetic on
    // them can overflow), and a saved level beyond MAX_LEVEL is damage.
    static constexpr std::int32_t MAX_LEVEL = 999'999;
    static constexpr std::int32_t MAX_STAGE = 9'999;

    // Reads both counters from the save data (default 0). A saved level outside
    // 0..MAX_LEVEL is logged once and brought into range; the stage's range is the
    // level's, which the stage loader knows (LevelManager::Init brings it into it).
    void Init() override;

    void StartStage();
    // Advances the stage; at `levelSize` (when above 0) the level advances and the
    // stage returns to 0. True when a level was completed.
    bool CompleteStage(int levelSize, int score);
    void FailStage(int score);
    // Values outside 0..MAX_LEVEL and 0..MAX_STAGE are logged and brought into them.
    void OverrideLevel(int level);
    void OverrideStage(int stage);

    // The live instance's counters (0 when there is none).
    static int CurrentLevel();
    static int CurrentStage();
    static void SendLevelCompletedEvent();

private:
    std::int32_t m_currentLevel = 0;
    std::int32_t m_currentStage = 0;
};

}  // namespace ZBGameplay
