#include "game/progress/GameProgressManager.h"

#include <string>

#include "core/analytics/AnalyticsTypes.h"
#include "core/registry/Zemble.h"
#include "game/progress/BucketGameplaySubmodule.h"

namespace ZBGameplay {
namespace {
using ZBCore::ProgressPhase;
using ZBCore::ProgressState;
using ZBCore::Zemble;

const std::string kLevelKey(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL);
const std::string kStageKey(BucketGameplaySubmodule::PROGRESS_MANAGER_STAGE);

void Report(int level, int stage, ProgressState state, int score) {
    Zemble::SendProgressionEvent(level, stage, ProgressPhase::LEVEL_PROGRESS, state, score);
    // The structured level-progress record (level, stage, state) is queued here once
    // the analytics records exist.
}
}  // namespace

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the manager's own static event
constinit Engine::Event<> GameProgressManager::LevelCompleted;

void GameProgressManager::Init() {
    m_currentLevel = Zemble::GetInt(kLevelKey, 0);
    m_currentStage = Zemble::GetInt(kStageKey, 0);
}

void GameProgressManager::StartStage() {
    Report(m_currentLevel, m_currentStage, ProgressState::START, 0);
}

bool GameProgressManager::CompleteStage(int levelSize, int score) {
    const int reportedLevel = m_currentLevel;
    const int reportedStage = m_currentStage;
    bool levelCompleted = false;

    ++m_currentStage;
    Zemble::SetInt(kStageKey, m_currentStage);
    if (levelSize > 0 && m_currentStage >= levelSize) {
        m_currentStage = 0;
        Zemble::SetInt(kStageKey, m_currentStage);
        ++m_currentLevel;
        Zemble::SetInt(kLevelKey, m_currentLevel);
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
    m_currentLevel = level;
    Zemble::SetInt(kLevelKey, m_currentLevel);
}

void GameProgressManager::OverrideStage(int stage) {
    m_currentStage = stage;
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
