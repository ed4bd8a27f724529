/*
 * Chains scenes through a running position and forward: LoadScenario sets the starting position
 * and asks the world for the scenes, then each SceneRoot that wakes reads the running values,
 * places itself and calls RegisterRoot, which advances them to that root's end. Scene names and
 * roots are filed by scenario key, and unloading walks both lists before their entries are
 * dropped. Callbacks go through a coroutine that resumes on the next frame.
 */
#include "game/scenes/SceneHandler.h"

#include <glm/geometric.hpp>

#include "engine/scene/GameObject.h"
#include "engine/world/World.h"
#include "game/scenes/SceneHelper.h"
#include "game/scenes/SceneRoot.h"

namespace ZBGameplay {
namespace {
// Directions no longer than 1e-6 become zero, which avoids dividing by a length of nearly nothing.
Engine::Vector3 NormalisedOrZero(const Engine::Vector3& direction) {
    const float length = glm::length(direction);
    return length > 1e-6f ? direction / length : Engine::Vec3::Zero;
}
}  // namespace

void SceneHandler::LoadScenario(const std::string& key, const std::vector<std::string>& scenes, Action scenarioLoaded,
                                bool resetPosition, bool keepSamePos) {
    // Set before any scene is requested: RegisterRoot is given no key and files each waking root
    // under this one.
    m_currentLoadingStage = key;
    if (keepSamePos) {
        m_nextRootPosition = m_lastScenarioStartPosition;
    } else if (resetPosition) {
        m_nextRootPosition = Engine::Vec3::Zero;
        m_lastScenarioStartPosition = Engine::Vec3::Zero;
    } else {
        m_lastScenarioStartPosition = m_nextRootPosition;
    }
    // Added after the start was remembered, so repeated reloads in place do not pile up offsets.
    // With a remembered start at z = 60 and an offset of 5, the first load and each keepSamePos
    // reload begin at 65.
    m_nextRootPosition += m_sceneStartOffset;

    std::vector<std::string>& names = m_loadedSceneNames[key];
    for (const std::string& scene : scenes) {
        // Names append to what the key already holds, so loading twice under one key keeps both
        // sets, duplicates included.
        names.push_back(scene);
        // A scene that cannot load is logged by the world and simply missing.
        GetWorld().LoadScene(scene, Engine::LoadSceneMode::Additive);
    }
    StartCoroutine(CallBackNextFrame(std::move(scenarioLoaded), true));
}

void SceneHandler::LoadScenario(const std::string& key, const std::string& scene, Action scenarioLoaded,
                                bool resetPosition, bool keepSamePos) {
    LoadScenario(key, std::vector<std::string>{scene}, std::move(scenarioLoaded), resetPosition, keepSamePos);
}

void SceneHandler::UnloadScenario(const std::string& key, Action callback) {
    UnloadStage(key);
    m_loadedSceneNames.erase(key);
    m_loadedSceneRoots.erase(key);
    StartCoroutine(CallBackNextFrame(std::move(callback), false));
}

void SceneHandler::UnloadAll(Action callback) {
    // UnloadStage leaves both maps untouched, which keeps this iteration valid; they are cleared
    // only after the loop.
    for (const auto& [key, names] : m_loadedSceneNames) UnloadStage(key);
    m_loadedSceneNames.clear();
    m_loadedSceneRoots.clear();
    StartCoroutine(CallBackNextFrame(std::move(callback), false));
}

std::vector<SceneRoot*> SceneHandler::GetAllRootsForScenario(const std::string& key) const {
    std::vector<SceneRoot*> roots;
    const auto found = m_loadedSceneRoots.find(key);
    if (found == m_loadedSceneRoots.end()) return roots;
    for (const Engine::Ref<SceneRoot>& root : found->second) {
        if (root) roots.push_back(root.Get());
    }
    return roots;
}

std::vector<std::string> SceneHandler::GetScenesForScenario(const std::string& key) const {
    const auto found = m_loadedSceneNames.find(key);
    return found == m_loadedSceneNames.end() ? std::vector<std::string>{} : found->second;
}

void SceneHandler::RegisterRoot(SceneRoot& root) {
    m_nextRootForward = NormalisedOrZero(root.EndPointForward());
    // EndPoint is an offset already turned by the root's rotation, so adding the position gives
    // the world point where the next root starts.
    m_nextRootPosition = root.GetTransform().Position() + root.EndPoint();
    m_loadedSceneRoots[m_currentLoadingStage].emplace_back(&root);
}

void SceneHandler::UnloadStage(const std::string& key) {
    if (const auto roots = m_loadedSceneRoots.find(key); roots != m_loadedSceneRoots.end()) {
        for (const Engine::Ref<SceneRoot>& root : roots->second) {
            if (root) Engine::Object::Destroy(root->GetGameObject());
        }
    }
    // The unloads complete at the end of the frame; nobody waits for them.
    if (const auto names = m_loadedSceneNames.find(key); names != m_loadedSceneNames.end()) {
        for (const std::string& name : names->second) SceneHelper::UnloadScene(name);
    }
}

Engine::Routine SceneHandler::CallBackNextFrame(Action callback, bool clearNextRootForward) {
    co_await Engine::NextFrame{};
    // The callback runs before the forward is cleared, so it can still read the last root's end
    // direction.
    if (callback) callback();
    if (clearNextRootForward) m_nextRootForward = Engine::Vec3::Zero;
}

}  // namespace ZBGameplay
