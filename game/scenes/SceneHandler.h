#pragma once
// The scene loader: loads lists of scenes additively under a scenario key, lays the
// scenes' roots end to end as they come alive, and unloads a scenario again.
//
// Loading asks the world for each scene (names are not checked: a scene that cannot
// load is missing, its name is still recorded) and calls back one frame later.
// Unloading destroys the registered roots, unloads the recorded scenes (also those of
// a scenario whose scenes registered no root, so nothing is left behind) and calls
// back one frame later.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/singleton/MonoSingleton.h"
#include "engine/math/MathTypes.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"

namespace ZBGameplay {

class SceneRoot;

class SceneHandler : public ZBCore::MonoSingleton<SceneHandler> {
public:
    using Action = std::function<void()>;

    void Init() override {}

    bool IsUsingOrientation() const { return m_useOrientation; }
    const Engine::Vector3& OrientationForNextRoot() const { return m_nextRootForward; }
    const Engine::Vector3& PositionForNextRoot() const { return m_nextRootPosition; }
    const Engine::Vector3& LastScenarioStartlPosition() const { return m_lastScenarioStartPosition; }

    // Loads `scenes` in order under `key`; `scenarioLoaded` runs one frame later.
    // With `keepSamePos` the scenario starts where the last one did; else with
    // `resetPosition` at the origin; else where the last root ended. The start offset
    // is added in every case.
    void LoadScenario(const std::string& key, const std::vector<std::string>& scenes, Action scenarioLoaded,
                      bool resetPosition, bool keepSamePos);
    void LoadScenario(const std::string& key, const std::string& scene, Action scenarioLoaded, bool resetPosition,
                      bool keepSamePos);
    // Unloads what was loaded under `key`, then calls back one frame later (also when
    // nothing was loaded under it).
    void UnloadScenario(const std::string& key, Action callback);
    // Unloads every scenario, then calls back one frame later.
    void UnloadAll(Action callback);

    // The roots that registered under `key` (empty when none did).
    std::vector<SceneRoot*> GetAllRootsForScenario(const std::string& key) const;
    // The scene names recorded under `key`.
    std::vector<std::string> GetScenesForScenario(const std::string& key) const;
    // Called by a SceneRoot once it is placed.
    void RegisterRoot(SceneRoot& root);

    // Editor-set.
    Engine::Vector3 m_sceneStartOffset{0.0f, 0.0f, 0.0f};
    bool m_useOrientation = false;

private:
    void UnloadStage(const std::string& key);
    Engine::Routine CallBackNextFrame(Action callback, bool clearNextRootForward);

    Engine::Vector3 m_nextRootForward{0.0f, 0.0f, 1.0f};
    Engine::Vector3 m_nextRootPosition{0.0f, 0.0f, 0.0f};
    Engine::Vector3 m_lastScenarioStartPosition{0.0f, 0.0f, 0.0f};
    std::map<std::string, std::vector<std::string>> m_loadedSceneNames;
    std::map<std::string, std::vector<Engine::Ref<SceneRoot>>> m_loadedSceneRoots;
    std::string m_currentLoadingStage;
};

}  // namespace ZBGameplay
