/*
 * Keeps the player's level and stage in memory and writes each change through to the save data.
 * Init loads both counters and has to run first, or the other methods work from the default of 0.
 * A stage then goes through StartStage and either CompleteStage, which moves the counters on, or
 * FailStage, which leaves them for another try. All three report to analytics.
 */
#include "game/progress/GameProgressManager.h"

#include <string>

#include "core/analytics/AnalyticsTypes.h"
#include "core/analytics/schemas/AnalyticsSchemas.h"
#include "core/registry/Zemble.h"
#include "engine/log/Log.h"
#include "game/progress/BucketGameplaySubmodule.h"

namespace ZBGameplay {
namespace {
using ZBCore::ProgressPhase;
using ZBCore::ProgressState;
using ZBCore::Zemble;

constexpr std::string_view kTag = "GameProgressManager";
const std::string kLevelKey(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL);
const std::string kStageKey(BucketGameplaySubmodule::PROGRESS_MANAGER_STAGE);

// `value` within [0, max]; a value outside is logged, and the saved counter corrected.
std::int32_t InRange(const std::string& key, std::int32_t value, std::int32_t max) {
    if (value >= 0 && value <= max) return value;
    const std::int32_t clamped = value < 0 ? 0 : max;
    Engine::Log::Error(kTag, "The saved progress counter \"" + key + "\" is " + std::to_string(value) +
                                 ", outside 0.." + std::to_string(max) + "; using " + std::to_string(clamped));
    // Written back at once, so that the next Init finds a value in range and logs nothing.
    Zemble::SetInt(key, clamped);
    return clamped;
}

void Report(int level, int stage, ProgressState state, int score) {
    Zemble::SendProgressionEvent(level, stage, ProgressPhase::LEVEL_PROGRESS, state, score);
    // The progression event above goes out either way; this second one, which carries no score,
    // needs an analytics object.
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Zezarude::Analytics()) {
        analytics->AddEvent(ZBAnalytics::GameLevelProgressSchema(level, stage, state));
    }
}
}  // namespace

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the manager's own static event
constinit Engine::Event<> GameProgressManager::LevelCompleted;

void GameProgressManager::Init() {
    m_currentLevel = InRange(kLevelKey, Zemble::GetInt(kLevelKey, 0), MAX_LEVEL);
    m_currentStage = Zemble::GetInt(kStageKey, 0);
}

void GameProgressManager::StartStage() {
    Report(m_currentLevel, m_currentStage, ProgressState::START, 0);
}

bool GameProgressManager::CompleteStage(int levelSize, int score) {
    // Copied before the counters move, since the report must name the stage just played. With
    // level 2, stage 2 and a size of 3, the stage rises to 3 and wraps to 0 and the level becomes
    // 3, yet the report says level 2, stage 2.
    const int reportedLevel = m_currentLevel;
    const int reportedStage = m_currentStage;
    bool levelCompleted = false;

    if (m_currentStage < MAX_STAGE) ++m_currentStage;  // a level without a size never completes
    Zemble::SetInt(kStageKey, m_currentStage);
    if (levelSize > 0 && m_currentStage >= levelSize) {
        m_currentStage = 0;
        Zemble::SetInt(kStageKey, m_currentStage);
        if (m_currentLevel < MAX_LEVEL) ++m_currentLevel;
        Zemble::SetInt(kLevelKey, m_currentLevel);
        // Raised after both counters are stored, so listeners find the new place. At MAX_LEVEL the
        // level stays put, but the event is still raised.
        SendLevelCompletedEvent();
        levelCompleted = true;
    }

    Report(reportedLevel, reportedStage, ProgressState::COMPLETE, score);
    return levelCompleted;
}

void GameProgressManager::FailStage(int score) {
    Report(m_currentLevel, m_currentStage, ProgressState::FAIL, score);
}

void GameProgressManager::OverrideLevel(int level) {
    m_currentLevel = InRange(kLevelKey, level, MAX_LEVEL);
    // InRange saves only a corrected value; one already in range is stored by this line.
    Zemble::SetInt(kLevelKey, m_currentLevel);
}

void GameProgressManager::OverrideStage(int stage) {
    m_currentStage = InRange(kStageKey, stage, MAX_STAGE);
    Zemble::SetInt(kStageKey, m_currentStage);
}

int GameProgressManager::CurrentLevel() {
    const GameProgressManager* manager = Instance();
    return manager ? manager->m_currentLevel : 0;
}

int GameProgressManager::CurrentStage() {
    const GameProgressManager* manager = Instance();
    return manager ? manager->m_currentStage : 0;
}

void GameProgressManager::SendLevelCompletedEvent() {
    if (!LevelCompleted.Empty()) LevelCompleted.Raise();
}

}  // namespace ZBGameplay
