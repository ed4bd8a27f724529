#include "game/flow/LevelManager.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/paths/PathSpline.h"
#include "game/config/ConfigParams.h"
#include "game/flow/LifeCycleConfig.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/LevelOrderManager.h"
#include "game/scenes/ProjectSceneRoot.h"
#include "game/scenes/SceneHandler.h"

namespace ZBGameplay {
namespace {
constexpr std::string_view kTag = "LevelManager";
}  // namespace

StageType LevelManager::currentStageType() const {
    const ConfigParams* config = ConfigParams::Instance();
    const int stage = GameProgressManager::CurrentStage();
    if (!config || stage < 0 || stage >= config->StagesPerLifeCycle()) {
        Engine::Log::Error(kTag, fmt::format("stage {} is outside the life cycle (ConfigParams.lifeCycleFlow has {} "
                                             "entries); taking BABY",
                                             stage, config ? config->StagesPerLifeCycle() : 0));
        return StageType::BABY;
    }
    return config->lifeCycleFlow[static_cast<std::size_t>(stage)];
}

void LevelManager::LoadCurrentStage(Action callback) {
    m_loadedSceneRoots.clear();
    m_startSpline.Reset();

    const int globalStage =
        StagesPerLifeCycle() * GameProgressManager::CurrentLevel() + GameProgressManager::CurrentStage();
    LevelOrderManager& levelOrder = *LevelOrderManager::Instance();
    m_loadedScenarioKey = LevelOrderManager::GetSenarioKey(globalStage, 0);
    const std::vector<std::string> scenes = levelOrder.GetScenes(globalStage, 0);
    if (scenes.empty()) {
        Engine::Log::Error(kTag, fmt::format("the level order has no scenes for stage {}", globalStage));
    }
    SceneHandler::Instance()->LoadScenario(*m_loadedScenarioKey, scenes, std::move(callback), true, false);
}

void LevelManager::UnloadLastStage(Action callback) {
    if (!m_loadedScenarioKey) return;
    SceneHandler::Instance()->UnloadScenario(*m_loadedScenarioKey, std::move(callback));
}

bool LevelManager::IsLastStage() const {
    return CurrentLevelSize() == GameProgressManager::CurrentStage() + 1;
}

int LevelManager::CurrentLevelSize() const {
    return LevelOrderManager::Instance()->GetLevelSize(GameProgressManager::CurrentLevel());
}

void LevelManager::RegisterSceneRoot(ProjectSceneRoot& root) {
    m_loadedSceneRoots.emplace_back(&root);
}

void LevelManager::SetStartSpline(Engine::PathSpline* spline) {
    if (m_startSpline) Engine::Log::Error(kTag, "Start spline already set - there can only be one start spline");
    m_startSpline = spline;
}

}  // namespace ZBGameplay
