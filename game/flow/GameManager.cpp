#include "game/flow/GameManager.h"

#include "core/registry/Zemble.h"
#include "core/ui/ScreenManager.h"
#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/paths/PathConnection.h"
#include "engine/paths/PathControlPoint.h"
#include "engine/paths/PathSpline.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/world/World.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/CurrentJob.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LifeCycleConfig.h"
#include "game/flow/PlayerManager.h"
#include "game/progress/GameProgressManager.h"
#include "game/questions/Questions.h"
#include "game/scenes/ProjectSceneRoot.h"
#include "game/scenes/SceneHandler.h"
#include "game/screens/GameScreenManager.h"

namespace ZBGameplay {
namespace {
constexpr std::string_view kTag = "GameManager";

using ScreenID = GameScreenManager::ScreenID;
}  // namespace

void GameManager::SetlevelSpline(Engine::PathSpline* spline) {
    m_levelSpline = spline;
}

void GameManager::Init() {
    if (ZBUserInterface::ScreenManager* screens = ZBUserInterface::ScreenManager::Instance()) {
        screens->SetRootCanvas(m_canvas.Get());
    }
    GameScreenManager::PushScreen(ScreenID::START_SCREEN, false);
    // The other screens load now too: a stage end shows its screen in the frame it
    // happens, which has no time to read and parse files.
    GameScreenManager::LoadScreens();
    // The question catalogue is imported now, at start-up, and not inside the frame
    // of the first gate that asks for a question.
    Questions::Instance();
}

void GameManager::Start() {
    if (!LevelManager::Exist()) return;
    LevelManager::Instance()->LoadCurrentStage([self = Engine::Ref<GameManager>(this)] {
        if (self) self->OnStageLoaded();
    });
}

void GameManager::StartGame() {
    // A stage that could not be played is loaded again by the touch, in case what
    // was missing has come back.
    if (m_stageUnplayable && !m_gameStarted) {
        m_stageUnplayable = false;
        Restart();
        return;
    }
    // A touch while the stage is still loading (or once the run is going) would start
    // a run without its runner; the start screen stays and the player touches again.
    if (!m_levelLoaded || m_gameStarted) return;
    if (!ZBCore::Zemble::CheckCanPlay()) return;
    m_gameStarted = true;
    m_newUnlockedJob.clear();
    GameScreenManager::ReplaceScreen(ScreenID::GAME_SCREEN, false);
    GameProgressManager::Instance()->StartStage();
    GameplayEvents::SendGameStartedEvent();
}

void GameManager::StageComplete() {
    m_gameStarted = false;
    m_levelLoaded = false;
    GameProgressManager::Instance()->CompleteStage(StagesPerLifeCycle(), -1);
    // One flush for the whole stage end: the job chosen at the finish, the history,
    // the stage's morality record and the advanced counters reach the disk together,
    // so a kill leaves the state before the finish or after it, never half of each.
    // Listeners hear of the stage once its flush is handed over; whoever reports it
    // as saved waits for that flush to finish (the store's flush numbers).
    ZBCore::Zemble::Save();
    GameplayEvents::SendStageCompleteEvent();
}

void GameManager::ShowStageCompleteUI() {
    GameScreenManager::ReplaceScreen(ScreenID::LEVEL_COMPLETE, false);
}

void GameManager::GameOver() {
    GameScreenManager::ReplaceScreen(ScreenID::GAME_OVER, false);
    GameProgressManager::Instance()->FailStage(-1);
    GameplayEvents::SendGameOverEvent();
}

void GameManager::Restart() {
    // Listeners still see the old stage's objects while they reset.
    GameplayEvents::SendRestartGameEvent();
    // Back to loading, also after a game over, which leaves the run flags as they were.
    m_gameStarted = false;
    m_levelLoaded = false;
    LevelManager::Instance()->UnloadLastStage([self = Engine::Ref<GameManager>(this)] {
        if (self) self->OnStageUnloaded();
    });
    GameScreenManager::ReplaceScreen(ScreenID::START_SCREEN, false);
}

std::vector<std::int32_t> GameManager::GetPossibleJobPathsList(int numPaths) const {
    if (numPaths == 3) return {2, 1, 0};
    if (numPaths == 2) return {2, 0};
    Engine::Log::Error(kTag, "Not enough paths specified in tree after: " + CurrentJobName() + " job");
    return {};
}

void GameManager::StitchSplines() {
    DestroyGeneratedConnections();
    std::vector<Engine::PathSpline*> splines;
    for (const Engine::Ref<ProjectSceneRoot>& chunk : LevelManager::Instance()->sceneRoots()) {
        if (!chunk) continue;
        if (Engine::PathSpline* spline = chunk->spline()) {
            splines.push_back(spline);
        } else {
            Engine::Log::Error(kTag, "chunk \"" + chunk->Name() +
                                         "\" has no path (ProjectSceneRoot.m_spline); "
                                         "it is left out of the stage's path");
        }
    }
    if (splines.empty()) {
        m_levelSpline.Reset();
        Engine::Log::Error(kTag,
                           "the stage registered no path chunk: there is no path to run on "
                           "(put the chunks under a PathChunksRoot)");
        return;
    }
    m_levelSpline = splines.front();
    for (std::size_t k = 1; k < splines.size(); ++k) GenerateControlPoint(*splines[k - 1], *splines[k]);
}

void GameManager::GenerateControlPoint(Engine::PathSpline& spline1, Engine::PathSpline& spline2) {
    const Engine::PathPointRef a = spline1.LastVisibleControlPoint();
    const Engine::PathPointRef b = spline2.FirstVisibleControlPoint();
    const std::string name =
        spline1.GetGameObject().GetScene().Name() + "->" + spline2.GetGameObject().GetScene().Name() + " Connection";
    if (!a || !b) {
        Engine::Log::Error(kTag, name + ": a path without visible control points cannot be joined");
        return;
    }

    Engine::GameObject& object = GetWorld().CreateGameObject(name);
    object.GetTransform().SetPositionAndRotation((b.Position() + a.Position()) * 0.5f,
                                                 Engine::Slerp(b.Rotation(), a.Rotation(), 0.5f));
    Engine::PathConnection& connection = object.AddComponent<Engine::PathConnection>();
    connection.AddPoint(b);
    connection.AddPoint(a);
    a.SetSyncPosition(true);
    a.SetSyncRotation(true);
    b.SetSyncPosition(true);
    b.SetSyncRotation(true);
    // Join now, so the stitched path is whole before anyone asks for it.
    connection.Synchronize();
    a.SetFollowUp(b, Engine::PathHeading::Auto);

    if (Engine::GameObject* root = m_pathConnectionsRoot.Get()) {
        object.GetTransform().SetParent(&root->GetTransform(), true);
    } else {
        Engine::Log::Warning(kTag, "no m_pathConnectionsRoot: " + name + " stays at the scene's top level");
    }
    m_generatedConnections.emplace_back(&object);
}

void GameManager::OnStageLoaded() {
    m_levelLoaded = true;
    StitchSplines();
    PlayerManager::Instance()->TrySpawnPlayer();
    if (const std::string problem = StageProblem(); !problem.empty()) {
        // A run would wait forever for a runner that cannot reach the finish.
        m_levelLoaded = false;
        m_stageUnplayable = true;
        const std::string key = LevelManager::Instance()->LoadedScenarioKey().value_or(std::string());
        if (key != m_reportedUnplayable) {
            m_reportedUnplayable = key;
            Engine::Log::Error(kTag, "this stage cannot be played: " + problem +
                                         " - the start screen stays; a touch loads the stage again");
        }
    }
    GameplayEvents::SendLevelGeneratedEvent();
}

std::string GameManager::StageProblem() const {
    std::string problem;
    auto add = [&problem](const std::string& what) { problem += (problem.empty() ? "" : ", ") + what; };
    const LevelManager& levels = *LevelManager::Instance();
    if (!m_levelSpline) add("no path");
    if (!PlayerManager::Instance()->PlayerController()) {
        add("no runner");
    } else if (!levels.startSpline()) {
        add("no start path");
    }
    // A scene that did not load is only worth naming when the stage cannot be played
    // without it: a missing chunk of several leaves a shorter but whole path.
    if (const std::optional<std::string>& key = levels.LoadedScenarioKey(); key && !problem.empty()) {
        std::string missing;
        for (const std::string& scene : SceneHandler::Instance()->GetScenesForScenario(*key)) {
            if (!GetWorld().FindScene(scene)) missing += (missing.empty() ? "" : ", ") + scene;
        }
        if (!missing.empty()) problem = "scenes not loaded (" + missing + "), " + problem;
    }
    return problem;
}

void GameManager::OnStageUnloaded() {
    LevelManager::Instance()->LoadCurrentStage([self = Engine::Ref<GameManager>(this)] {
        if (self) self->OnStageLoaded();
    });
}

void GameManager::DestroyGeneratedConnections() {
    for (const Engine::Ref<Engine::GameObject>& connection : m_generatedConnections) {
        if (connection) Engine::Object::Destroy(connection.Get());
    }
    m_generatedConnections.clear();
}

}  // namespace ZBGameplay
