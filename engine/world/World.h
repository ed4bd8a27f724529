#pragma once
// The world: the scenes and their objects, the frame clock, the routines, the content
// library and the gameplay random source of one running game. One process normally has
// one world; World::Active() is the one alive (only one may exist at a time).
//
// One Tick(dt) is one frame, in this order:
//   1. time advances (Time::BeginFrame), work posted with Post() runs,
//      systems' EarlyUpdate
//   2. pending Start calls
//   3. fixed steps due (0.02 s each by default, fed by the capped game time): each runs
//      FixedUpdate, systems' AfterFixedUpdate (trigger detection), then the routines
//      waiting for a fixed step
//   4. Update
//   5. routines (next frame, seconds, conditions), in start order
//   6. LateUpdate, then systems' AfterLateUpdate
//   7. end-of-frame routines
//   8. deferred destruction: delayed Destroys that are due, scene unloads, Destroy
//      requests (see GameObject.h)
// Objects created or destroyed inside any of these are handled at safe points: see
// Component.h and GameObject.h.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/math/MathTypes.h"
#include "engine/platform/Random.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/world/FramePhase.h"
#include "engine/world/MainThreadQueue.h"
#include "engine/world/WorldSystem.h"

namespace Engine {

class Component;
class ContentLibrary;
class GameObject;
class Lifecycle;
class Object;
class Scene;
class Transform;
struct Platform;
struct WorldSettings;

enum class LoadSceneMode {
    Single,    // unload every loaded scene (not the persistent one; their objects go at the
               // end of the frame), then load
    Additive,  // load beside the loaded scenes
};

class World {
public:
    // With the default settings (engine/world/WorldSettings.h).
    World();
    explicit World(const WorldSettings& settings);
    // Destroys every object (OnDisable, OnDestroy) and scene.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world currently alive, or null.
    static World* Active();

    // ---- frame loop
    // Runs one frame of `deltaSeconds` (>= 0). Not re-entrant.
    void Tick(double deltaSeconds);
    FramePhase Phase() const { return m_phase; }
    // The type names are qualified where a member of the same name follows.
    Engine::Time& Time() { return m_time; }
    const Engine::Time& Time() const { return m_time; }
    Engine::Random& Random() { return m_random; }
    RoutineScheduler& Routines() { return *m_routines; }
    ContentLibrary& Content() { return *m_content; }

    // ---- scenes
    // Loads content/scenes/<name>.json. Hooks of its objects run once the whole file is
    // built. Answers null (and logs) when the file is missing or is not a scene at all;
    // errors inside a scene that loads are logged and skipped.
    Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // The same from a JSON text (tests, tools); `name` names the scene.
    Scene* LoadSceneFromText(std::string_view name, std::string_view jsonText,
                             LoadSceneMode mode = LoadSceneMode::Additive);
    // Unloads the first loaded scene of that name: its objects are destroyed at the end
    // of the frame. False when no such scene is loaded.
    bool UnloadScene(std::string_view name);
    bool UnloadScene(Scene& scene);
    // Whether a scene file of that name exists.
    bool SceneExists(std::string_view name) const;
    // A loaded scene by name (not one being unloaded), or null.
    Scene* FindScene(std::string_view name) const;
    // Loaded scenes in load order (without the persistent scene).
    std::vector<Scene*> LoadedScenes() const;
    // A new empty scene, loaded additively.
    Scene& CreateScene(std::string name);
    // Where objects created without a parent go: the first scene loaded (or the one set).
    Scene* ActiveScene() const { return m_activeScene; }
    void SetActiveScene(Scene& scene);
    // Objects kept across scene loads.
    Scene& PersistentScene();

    // ---- objects
    // A new active object in the active scene (one named "Untitled" is made when none
    // is loaded), or under `parent` (in the parent's scene).
    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Builds a template; its hooks run before this returns. Null (and logged) for an
    // empty template. The root keeps the template's local pose under `parent`.
    GameObject* Instantiate(const TemplateRef& source, Transform* parent = nullptr);
    GameObject* Instantiate(const TemplateRef& source, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    template <typename T>
    T* Instantiate(const TemplateRef& source, Transform* parent = nullptr);

    // See Object::Destroy and Object::DontDestroyOnLoad.
    void Destroy(Object& target, float delaySeconds = 0.0f);
    void DontDestroyOnLoad(Object& target);

    // Components on loaded objects in creation order (see Object::FindObjectOfType).
    std::vector<Component*> LoadedComponents(bool includeInactive = false) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // ---- application
    // Sends OnApplicationPause(paused) to every live component (see Component.h).
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return m_paused; }
    // Sends OnApplicationQuit() to every live component; IsQuitting() is true from then
    // on (and while the world is being torn down).
    void Quit();
    bool IsQuitting() const { return m_quitting; }

    // ---- threads
    // Queues work for the main thread; safe from any thread. Runs in the next Tick.
    void Post(std::function<void()> work) { m_mainThread.Post(std::move(work)); }

    // ---- systems and platform
    template <typename T>
    T& AddSystem(std::unique_ptr<T> system);
    template <typename T>
    T* GetSystem() const;
    // Platform services set by the app; null in tests that do not need them.
    Engine::Platform* Platform() const { return m_platform; }
    void SetPlatform(Engine::Platform* platform) { m_platform = platform; }

    // Engine internals (object lifecycle, content building).
    Lifecycle& InternalLifecycle() { return *m_lifecycle; }
    std::int64_t NextInstanceId() { return m_nextInstanceId++; }

private:
    friend class Lifecycle;

    Scene& AddScene(std::string name);
    Scene* LoadParsedScene(std::string_view name, const std::string& file, std::string_view text, LoadSceneMode mode);
    void UnloadAllScenes();
    void RunDelayedDestroys();
    void RemoveScene(Scene& scene);

    struct DelayedDestroy {
        ObjectLifePtr life;
        Object* target;
        double due;
    };

    Engine::Time m_time;
    Engine::Random m_random;
    std::unique_ptr<ContentLibrary> m_content;
    std::unique_ptr<Lifecycle> m_lifecycle;
    std::unique_ptr<RoutineScheduler> m_routines;
    MainThreadQueue m_mainThread;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_persistentScene;
    Scene* m_activeScene = nullptr;
    std::vector<DelayedDestroy> m_delayedDestroys;
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> m_systems;
    // Systems found so far, by the address of their type_info: systems are only added
    // (and all dropped at the end), so a found one stays valid.
    struct SystemSlot {
        const std::type_info* type = nullptr;
        WorldSystem* system = nullptr;
    };
    static constexpr std::size_t kSystemSlots = 32;
    mutable std::array<SystemSlot, kSystemSlots> m_systemSlots{};
    Engine::Platform* m_platform = nullptr;
    FramePhase m_phase = FramePhase::Idle;
    bool m_ticking = false;
    bool m_paused = false;
    bool m_quitting = false;
    std::int64_t m_nextInstanceId = 1;
    std::int64_t m_nextSceneHandle = 1;
};

template <typename T>
T* World::Instantiate(const TemplateRef& source, Transform* parent) {
    GameObject* root = Instantiate(source, parent);
    return root ? root->GetComponent<T>() : nullptr;
}

template <typename T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (Component* component : LoadedComponents(includeInactive)) {
        if (T* match = dynamic_cast<T*>(component)) return match;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> matches;
    for (Component* component : LoadedComponents(includeInactive)) {
        if (T* match = dynamic_cast<T*>(component)) matches.push_back(match);
    }
    return matches;
}

template <typename T>
T& World::AddSystem(std::unique_ptr<T> system) {
    static_assert(std::is_base_of_v<WorldSystem, T>, "AddSystem<T>: T must derive from Engine::WorldSystem");
    T& added = *system;
    m_systems.emplace_back(std::type_index(typeid(T)), std::move(system));
    return added;
}

template <typename T>
T* World::GetSystem() const {
    // Systems are looked up many times a frame: first in the slots of those found before,
    // then a pass comparing type names by address (the usual case within one binary), then
    // one comparing them in full, which costs a string comparison per system passed.
    const std::type_info* key = &typeid(T);
    SystemSlot& slot = m_systemSlots[(std::hash<const std::type_info*>{}(key) >> 3u) % kSystemSlots];
    if (slot.type == key) return static_cast<T*>(slot.system);
    const std::type_index wanted(*key);
    WorldSystem* found = nullptr;
    for (const auto& [type, system] : m_systems) {
        if (type.name() == wanted.name()) {
            found = system.get();
            break;
        }
    }
    if (!found) {
        for (const auto& [type, system] : m_systems) {
            if (type == wanted) {
                found = system.get();
                break;
            }
        }
    }
    // Only a found system is kept: one missing now may be added later.
    if (found) slot = {key, found};
    return static_cast<T*>(found);
}

}  // namespace Engine
