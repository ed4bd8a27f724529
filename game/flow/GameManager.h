#pragma once
// The session controller: the state of a play session (stage loaded, run in
// progress), the moves between the start, game, level-complete and game-over
// screens, the reports of stage start, completion and failure, and the joining of a
// loaded stage's path chunks into one continuous path.
//
//   Loading  -> OnStageLoaded -> Ready -> StartGame -> Running -> StageComplete
//   -> Stage ended -> Restart -> Loading (the next stage)
//
// A stage without its path or runner (a scene missing or broken, no runner template)
// is not Ready: it is logged once, the start screen stays, and a touch there loads the
// stage again instead of starting a run that could never finish.
//
// Content: {"type": "GameManager", "m_canvas": {"ref": 5, "component": "Canvas"},
//           "m_pathConnectionsRoot": {"ref": 6}}

#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton/MonoSingleton.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Canvas;
class PathSpline;
}  // namespace Engine

namespace ZBGameplay {

class GameManager : public ZBCore::MonoSingleton<GameManager> {
public:
    // The first chunk's path of the loaded stage (set while stitching).
    Engine::PathSpline* levelSpline() const { return m_levelSpline.Get(); }
    void SetlevelSpline(Engine::PathSpline* spline);
    const std::string& NewUnlockedJob() const { return m_newUnlockedJob; }
    bool GameRunning() const { return m_gameStarted; }
    bool LevelLoaded() const { return m_levelLoaded; }

    // Sets the screen stack's root canvas, shows the start screen and sets up the
    // question catalogue (its spreadsheet import).
    void Init() override;
    // Loads the current stage when a level manager exists.
    void Start() override;

    // The start screen's touch: checks the connection, then starts the run.
    void StartGame();
    // The runner reached its level-complete state: counters advance, the stage end
    // is saved in one flush, then StageComplete is raised.
    void StageComplete();
    void ShowStageCompleteUI();
    // The failure path of the session.
    void GameOver();
    // Moves on to the next stage (or replays after a game over).
    void Restart();
    void SetNewUnlockedJob(const std::string& newJob) { m_newUnlockedJob = newJob; }
    // The branch order of the job tree: 3 -> [2, 1, 0], 2 -> [2, 0], else [] (logged).
    std::vector<std::int32_t> GetPossibleJobPathsList(int numPaths) const;

    // Joins the loaded chunks' paths in registration order.
    void StitchSplines();
    // Joins the end of `spline1` to the start of `spline2` with a connection object
    // under m_pathConnectionsRoot, named "<scene>-><scene> Connection".
    void GenerateControlPoint(Engine::PathSpline& spline1, Engine::PathSpline& spline2);
    void OnStageLoaded();
    void OnStageUnloaded();

    // Editor-set.
    Engine::Ref<Engine::Canvas> m_canvas;
    Engine::Ref<Engine::GameObject> m_pathConnectionsRoot;

private:
    // Connections of the previous stage go when the next one is stitched.
    void DestroyGeneratedConnections();
    // Why the loaded stage cannot be run to its finish, or empty when it can.
    std::string StageProblem() const;

    Engine::Ref<Engine::PathSpline> m_levelSpline;
    std::vector<Engine::Ref<Engine::GameObject>> m_generatedConnections;
    std::string m_newUnlockedJob;
    bool m_gameStarted = false;
    bool m_levelLoaded = false;
    // The loaded stage lacks its path or runner: a touch on the start screen loads it again.
    bool m_stageUnplayable = false;
    std::string m_reportedUnplayable;  // scenario key of the last stage reported unplayable
};

}  // namespace ZBGameplay
