#pragma once
// The stage loader: loads the scenes of the current stage through the scene loader
// and unloads them again, collects the stage's path chunks, and knows the current
// stage type.
//
// Content: {"type": "LevelManager"}

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "game/config/StageType.h"

namespace Engine {
class PathSpline;
}

namespace ZBGameplay {

class ProjectSceneRoot;

class LevelManager : public ZBCore::MonoSingleton<LevelManager> {
public:
    using Action = std::function<void()>;

    // A saved stage outside the life cycle (a damaged or edited save) would load no
    // stage: it is logged once and the stage of the saved job (its layer in the job
    // tree) is played instead, else the nearest stage.
    void Init() override;

    // The chunks of the loaded stage in registration order (destroyed ones read empty).
    const std::vector<Engine::Ref<ProjectSceneRoot>>& sceneRoots() const { return m_loadedSceneRoots; }
    Engine::PathSpline* startSpline() const { return m_startSpline.Get(); }
    // Entry CurrentStage of the configured life cycle.
    StageType currentStageType() const;
    // The scenario key of the last load, if any.
    const std::optional<std::string>& LoadedScenarioKey() const { return m_loadedScenarioKey; }

    // Loads the scenes of global stage (stages per life x level + stage); `callback`
    // runs one frame after the request.
    void LoadCurrentStage(Action callback);
    // Unloads the last loaded scenario and calls back one frame later; does nothing
    // (and never calls back) when nothing was loaded.
    void UnloadLastStage(Action callback);
    bool IsLastStage() const;
    int CurrentLevelSize() const;

    void RegisterSceneRoot(ProjectSceneRoot& root);
    // A second start path is logged and replaces the first.
    void SetStartSpline(Engine::PathSpline* spline);

private:
    std::vector<Engine::Ref<ProjectSceneRoot>> m_loadedSceneRoots;
    Engine::Ref<Engine::PathSpline> m_startSpline;
    std::optional<std::string> m_loadedScenarioKey;
};

}  // namespace ZBGameplay
