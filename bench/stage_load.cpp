// Loading one life stage of the shipped content and making it playable: the stage
// scene loaded additively under its scenario key, its chunks registered, their paths
// stitched with connections and the runner spawned on the start path (one frame,
// as the session does it). The unload between iterations is not timed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/registry/Zezarude.h"
#include "core/save/SaveDataManager.h"
#include "engine/animation/AnimationRegistration.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UIRegistration.h"
#include "engine/world/World.h"
#include "engine/world/WorldSettings.h"
#include "game/GameRegistration.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/FlowRegistration.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/progress/ProgressRegistration.h"
#include "game/progress/ProjectSaveDataInterface.h"
#include "game/runner/RunnerRegistration.h"
#include "game/scenes/SceneHandler.h"
#include "game/scenes/SceneRegistration.h"
#include "game/steering/SteeringRegistration.h"

namespace {

// The session's managers as the main scene holds them, without the start-up.
constexpr const char* kManagers = R"({"objects": [{"name": "Game", "children": [
  {"id": 2, "name": "PathConnections"},
  {"name": "GameManager", "components": [{"type": "GameManager", "m_pathConnectionsRoot": {"ref": 2}}]},
  {"name": "LevelManager", "components": [{"type": "LevelManager"}]},
  {"name": "PlayerManager", "components": [{"type": "PlayerManager"}]},
  {"name": "SceneHandler", "components": [{"type": "SceneHandler"}]},
  {"name": "GameProgressManager", "components": [{"type": "GameProgressManager"}]},
  {"name": "LevelOrderManager", "components": [
    {"type": "LevelOrderManager", "m_order": "LEVELS_WITH_STAGES"},
    {"type": "LevelDataLocal", "m_loopedLevelBuffer": 15, "m_multiList": {"resource": "Levels/LifeStages"}}]}
]}]})";

void RegisterTypes() {
    Engine::RegisterPhysicsTypes();
    Engine::RegisterUITypes();
    Engine::RegisterAnimationTypes();
    ZBGameplay::RegisterGameTypes();
    ZBGameplay::RegisterSceneTypes();
    ZBGameplay::RegisterFlowTypes();
    ZBGameplay::RegisterProgressTypes();
    ZBGameplay::RegisterRunnerTypes();
    ZBGameplay::RegisterSteeringTypes();
}

void BM_StageLoadAndStitch(benchmark::State& state) {
    RegisterTypes();
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    Engine::LogCapture quiet;  // the screens are not built yet; their errors are expected

    auto prefs = Engine::PreferenceStore::InMemory();
    ZBCore::SaveDataManager save(*prefs);
    ZBGameplay::ProjectSaveDataInterface buckets;
    save.Initialise(&buckets);
    ZBCore::Zezarude::Instance().InitialiseCoreZezarude(&save, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                        nullptr, nullptr);
    ZBCore::Zezarude::Instance().InitialiseAnalyticsZezarude(nullptr, nullptr);
    {
        Engine::WorldSettings settings;
        settings.contentRoot = std::filesystem::path(LIFEPATH_CONTENT_DIR);
        Engine::World world(settings);
        world.LoadSceneFromText("Main", kManagers);
        world.Tick(1.0 / 60.0);  // the managers start and ask for the first stage
        world.Tick(1.0 / 60.0);  // ... which is generated

        auto& levels = *ZBGameplay::LevelManager::Instance();
        auto& scenes = *ZBGameplay::SceneHandler::Instance();
        auto& game = *ZBGameplay::GameManager::Instance();
        for (auto _ : state) {
            state.PauseTiming();
            ZBGameplay::GameplayEvents::SendRestartGameEvent();
            scenes.UnloadScenario(*levels.LoadedScenarioKey(), {});
            world.Tick(1.0 / 60.0);
            world.Tick(1.0 / 60.0);
            quiet.Clear();
            state.ResumeTiming();

            levels.LoadCurrentStage([&game] { game.OnStageLoaded(); });
            world.Tick(1.0 / 60.0);
        }
        if (!game.LevelLoaded() || !game.levelSpline()) state.SkipWithError("the stage was not generated");
    }
    ZBCore::Zezarude::Instance().ReleaseAllGroups();
}
BENCHMARK(BM_StageLoadAndStitch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
