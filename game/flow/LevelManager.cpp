/*
 * Repairs an out-of-range saved stage at start-up, then turns level and stage into a scenario key
 * and a scene list for SceneHandler. The key is kept because unloading has to name the same
 * scenario. A load first empties the chunk list and the start path, which RegisterSceneRoot and
 * SetStartSpline fill again, so a stage's chunks must register after its load has begun.
 */
#include "game/flow/LevelManager.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/math/SaturatingMath.h"
#include "engine/paths/PathSpline.h"
#include "game/config/ConfigParams.h"
#include "game/flow/CurrentJob.h"
#include "game/flow/LifeCycleConfig.h"
#include "game/jobs/JobTreeData.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/LevelOrderManager.h"
#include "game/scenes/ProjectSceneRoot.h"
#include "game/scenes/SceneHandler.h"

namespace ZBGameplay {
namespace {
constexpr std::string_view kTag = "LevelManager";
}  // namespace

void LevelManager::Init() {
    const ConfigParams* config = ConfigParams::Instance();
    // Without a config, or with an empty life cycle, the limit falls back to MAX_STAGE + 1, which
    // keeps MAX_STAGE itself a valid stage.
    const int stages =
        config && config->StagesPerLifeCycle() > 0 ? config->StagesPerLifeCycle() : GameProgressManager::MAX_STAGE + 1;
    GameProgressManager& progress = *GameProgressManager::Instance();
    const int stage = GameProgressManager::CurrentStage();
    if (stage >= 0 && stage < stages) return;

    const std::string job = CurrentJobName();
    int layer = -1;
    int node = -1;
    if (const JobTreeData* tree = JobTreeData::Instance()) tree->FindNodeById(job, layer, node);
    const bool jobStage = layer >= 0 && layer < stages;
    // The job's layer wins when it lies in range; without a job tree it stays -1 and the saved
    // stage is clamped. With 5 stages and no usable job, a saved 7 becomes 4 and a saved -2
    // becomes 0.
    const int replacement = jobStage ? layer : (stage < 0 ? 0 : stages - 1);
    Engine::Log::Error(
        kTag,
        fmt::format("the saved stage {} is outside the life cycle's stages 0..{}; playing stage {}{}", stage,
                    stages - 1, replacement, jobStage ? fmt::format(", the stage of the saved job \"{}\"", job) : ""));
    progress.OverrideStage(replacement);
}

StageType LevelManager::currentStageType() const {
    const ConfigParams* config = ConfigParams::Instance();
    const int stage = GameProgressManager::CurrentStage();
    // This test keeps the index below inside the life cycle, and callers get a usable type even
    // when it fails.
    if (!config || stage < 0 || stage >= config->StagesPerLifeCycle()) {
        Engine::Log::Error(kTag, fmt::format("stage {} is outside the life cycle (ConfigParams.lifeCycleFlow has {} "
                                             "entries); taking BABY",
                                             stage, config ? config->StagesPerLifeCycle() : 0));
        return StageType::BABY;
    }
    return config->lifeCycleFlow[static_cast<std::size_t>(stage)];
}

// Stages are numbered across levels: with 5 stages per life cycle, level 2 and stage 3 give 5 * 2
// + 3 = 13. The product is taken in 64 bits, so it cannot overflow before it is narrowed.
void LevelManager::LoadCurrentStage(Action callback) {
    m_loadedSceneRoots.clear();
    m_startSpline.Reset();

    // Both counters are bounded, so this fits unless a life cycle has thousands of stages.
    const int globalStage = Engine::SaturatingCast<int>(static_cast<std::int64_t>(StagesPerLifeCycle()) *
                                                            GameProgressManager::CurrentLevel() +
                                                        GameProgressManager::CurrentStage());
    LevelOrderManager& levelOrder = *LevelOrderManager::Instance();
    m_loadedScenarioKey = LevelOrderManager::GetSenarioKey(globalStage, 0);
    const std::vector<std::string> scenes = levelOrder.GetScenes(globalStage, 0);
    if (scenes.empty()) {
        Engine::Log::Error(kTag, fmt::format("the level order has no scenes for stage {}", globalStage));
    }
    // An empty scene list is logged above but still handed over, together with the callback.
    SceneHandler::Instance()->LoadScenario(*m_loadedScenarioKey, scenes, std::move(callback), true, false);
}

void LevelManager::UnloadLastStage(Action callback) {
    if (!m_loadedScenarioKey) return;
    SceneHandler::Instance()->UnloadScenario(*m_loadedScenarioKey, std::move(callback));
}

bool LevelManager::IsLastStage() const {
    // Stages count from 0, so in a level of 5 the last one is stage 4.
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
