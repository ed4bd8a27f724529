/*
 * Drives one running game: it owns the scenes, clock, routines, systems and lifecycle, and steps
 * them in a fixed order once per Tick. Loading parses the text first, then registers a scene and
 * lets SceneBuilder fill it. Destruction is split in two: Destroy and the unload calls only file
 * requests with the Lifecycle, or in a timed list, and the last phase of Tick carries them out.
 * The active scene pointer is shared by loading, unloading and object creation, and is null while
 * no scene has taken that role.
 */
#include "engine/world/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentText.h"
#include "engine/content/SceneBuilder.h"
#include "engine/log/Log.h"
#include "engine/world/Lifecycle.h"
#include "engine/world/WorldSettings.h"

namespace Engine {
namespace {

constexpr std::string_view kTag = "World";
// The one world alive: the system's own static, for scene singletons and the Object
// statics.
World* g_activeWorld = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
// As for routine waits: a delay given in float seconds lands on its frame.
constexpr double kDueTolerance = 1e-5;

}  // namespace

World::World() : World(WorldSettings{}) {}

// Lifecycle and RoutineScheduler receive a World still under construction: members declared after
// them, such as the scene and system lists, do not exist yet, so their constructors must not reach
// for those.
World::World(const WorldSettings& settings)
    : m_random(settings.seed),
      m_content(std::make_unique<ContentLibrary>(settings.contentRoot)),
      m_lifecycle(std::make_unique<Lifecycle>(*this)),
      m_routines(std::make_unique<RoutineScheduler>(*this)) {
    assert(!g_activeWorld && "only one World may be alive at a time");
    if (g_activeWorld) Log::Error(kTag, "a second World was created while another is alive; it becomes the active one");
    g_activeWorld = this;
    m_time.SetFixedDeltaTime(settings.fixedDeltaTime);
    m_time.SetMaximumDeltaTime(settings.maximumDeltaTime);
}

World::~World() {
    assert(!m_ticking && "a World cannot be destroyed inside its own Tick");
    // Set before teardown so that destruction hooks see IsQuitting() as true, and a Quit() called
    // from one returns without a broadcast.
    m_quitting = true;
    m_lifecycle->DestroyEverything();
    m_delayedDestroys.clear();
    // Systems outlive the objects, whose destruction hooks may still talk to them.
    m_systemSlots = {};
    m_systems.clear();
    m_systemSlots = {};  // a system's destructor may have looked another one up
    // Released after the systems, so a system's destructor can still reach Routines().
    m_routines.reset();
    // With asserts compiled out a newer World may have taken the pointer over; it must not be
    // cleared by the older one's end.
    if (g_activeWorld == this) g_activeWorld = nullptr;
}

World* World::Active() {
    return g_activeWorld;
}

// ---- frame loop

void World::Tick(double deltaSeconds) {
    assert(!m_ticking && "World::Tick is not re-entrant");
    if (m_ticking) return;
    assert(deltaSeconds >= 0.0 && std::isfinite(deltaSeconds) && "World::Tick needs a finite dt >= 0");
    // The negated comparison also catches NaN, which fails every ordering test. A bad delta
    // becomes 0, so the frame still runs all its phases without advancing time by it.
    if (!(deltaSeconds >= 0.0) || !std::isfinite(deltaSeconds)) deltaSeconds = 0.0;
    m_ticking = true;

    m_time.BeginFrame(deltaSeconds);
    m_phase = FramePhase::Dispatch;
    m_mainThread.Drain();
    // Indexing with a fresh size check survives a system that calls AddSystem here: growth would
    // invalidate iterators, and the newcomer, appended at the end, still gets its EarlyUpdate this
    // frame.
    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i].second->EarlyUpdate(*this);

    m_phase = FramePhase::Starting;
    m_lifecycle->RunPendingStarts();

    m_phase = FramePhase::FixedStep;
    while (m_time.BeginFixedStep()) {
        m_lifecycle->RunFixedUpdate();
        for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i].second->AfterFixedUpdate(*this);
        m_time.CompleteFixedStep();
        m_routines->ResumeFixedStep();
        m_time.EndFixedStep();
    }

    m_phase = FramePhase::Update;
    m_lifecycle->RunUpdate();
    m_phase = FramePhase::Routines;
    m_routines->ResumeFrame();
    m_phase = FramePhase::LateUpdate;
    m_lifecycle->RunLateUpdate();
    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i].second->AfterLateUpdate(*this);
    m_phase = FramePhase::EndOfFrame;
    m_routines->ResumeEndOfFrame();

    m_phase = FramePhase::Destruction;
    // Runs before ProcessDestruction so that delayed destroys falling due now are requested in
    // time for this frame's destruction step.
    RunDelayedDestroys();
    m_lifecycle->ProcessDestruction();
    m_phase = FramePhase::Idle;
    m_ticking = false;
}

// ---- scenes

Scene& World::AddScene(std::string name) {
    m_scenes.push_back(std::make_unique<Scene>(Scene::ConstructKey{}, *this, std::move(name), false));
    Scene& scene = *m_scenes.back();
    // The persistent scene draws from the same counter, so no two scenes of a world share a
    // handle.
    scene.m_handle = m_nextSceneHandle++;
    return scene;
}

Scene* World::LoadScene(std::string_view name, LoadSceneMode mode) {
    std::string display;
    const std::optional<std::string> text = m_content->ReadScene(name, display);
    if (!text) return nullptr;
    return LoadParsedScene(name, display, *text, mode);
}

Scene* World::LoadSceneFromText(std::string_view name, std::string_view jsonText, LoadSceneMode mode) {
    return LoadParsedScene(name, std::string(name) + " (inline)", jsonText, mode);
}

Scene* World::LoadParsedScene(std::string_view name, const std::string& file, std::string_view text,
                              LoadSceneMode mode) {
    const std::optional<ContentValue> value = ParseContent(text, file);
    if (!value) return nullptr;
    const ContentValue* objects = SceneBuilder::SceneObjects(*value, file);
    if (!objects) return nullptr;
    // Unloading waits until the text has parsed, so a failed load leaves the current scenes alone.
    // It must also precede AddScene, or the new scene would be in the list being unloaded.
    if (mode == LoadSceneMode::Single) UnloadAllScenes();
    Scene& scene = AddScene(std::string(name));
    // Chosen before building, so parentless objects created by hooks during the build go to this
    // scene when it is the active one.
    if (!m_activeScene || mode == LoadSceneMode::Single) m_activeScene = &scene;
    SceneBuilder builder(*this);
    builder.BuildScene(*objects, file, scene);
    return &scene;
}

void World::UnloadAllScenes() {
    for (const auto& scene : m_scenes) {
        if (scene->IsLoaded()) m_lifecycle->RequestUnload(*scene);
    }
    m_activeScene = nullptr;
}

bool World::UnloadScene(std::string_view name) {
    Scene* scene = FindScene(name);
    return scene ? UnloadScene(*scene) : false;
}

bool World::UnloadScene(Scene& scene) {
    if (scene.IsPersistent()) {
        Log::Error(kTag, "the persistent scene cannot be unloaded");
        return false;
    }
    if (!scene.IsLoaded()) return false;
    m_lifecycle->RequestUnload(scene);
    if (m_activeScene == &scene) {
        m_activeScene = nullptr;
        // Falls back to the earliest added scene still loaded: with A, B and C loaded and A
        // active, unloading A makes B active. If none is left the pointer stays null, and the next
        // parentless object creates "Untitled".
        for (const auto& other : m_scenes) {
            if (other->IsLoaded()) {
                m_activeScene = other.get();
                break;
            }
        }
    }
    return true;
}

// Frees the scene, so the reference passed in dangles on return; the active pointer is cleared
// first for the same reason.
void World::RemoveScene(Scene& scene) {
    if (m_activeScene == &scene) m_activeScene = nullptr;
    if (m_persistentScene.get() == &scene) {
        m_persistentScene.reset();
        return;
    }
    std::erase_if(m_scenes, [&](const std::unique_ptr<Scene>& owned) { return owned.get() == &scene; });
}

bool World::SceneExists(std::string_view name) const {
    return m_content->SceneExists(name);
}

// Names need not be unique; among duplicates the earliest added loaded scene wins.
Scene* World::FindScene(std::string_view name) const {
    for (const auto& scene : m_scenes) {
        if (scene->IsLoaded() && scene->Name() == name) return scene.get();
    }
    return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> loaded;
    for (const auto& scene : m_scenes) {
        if (scene->IsLoaded()) loaded.push_back(scene.get());
    }
    return loaded;
}

Scene& World::CreateScene(std::string name) {
    Scene& scene = AddScene(std::move(name));
    if (!m_activeScene) m_activeScene = &scene;
    return scene;
}

void World::SetActiveScene(Scene& scene) {
    assert(&scene.GetWorld() == this && "SetActiveScene: the scene belongs to another world");
    if (!scene.IsLoaded() || scene.IsPersistent()) {
        Log::Error(kTag, "SetActiveScene: \"" + scene.Name() + "\" is not a loaded scene");
        return;
    }
    m_activeScene = &scene;
}

// Created on first use and held outside m_scenes, which is why FindScene, LoadedScenes and
// UnloadAllScenes do not see it.
Scene& World::PersistentScene() {
    if (!m_persistentScene) {
        m_persistentScene = std::make_unique<Scene>(Scene::ConstructKey{}, *this, "DontDestroyOnLoad", true);
        m_persistentScene->m_handle = m_nextSceneHandle++;
    }
    return *m_persistentScene;
}

// ---- objects

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    // A parent decides the scene even when another is active, so a child starts in the same scene
    // as its parent.
    Scene* scene = parent ? &parent->GetGameObject().GetScene() : m_activeScene;
    if (!scene) scene = &CreateScene("Untitled");
    return m_lifecycle->CreateObject(*scene, std::move(name), parent, false);
}

GameObject* World::Instantiate(const TemplateRef& source, Transform* parent) {
    if (!source) {
        Log::Error(kTag, "Instantiate: the template \"" + source.Path() + "\" is missing");
        return nullptr;
    }
    Scene* scene = parent ? &parent->GetGameObject().GetScene() : m_activeScene;
    if (!scene) scene = &CreateScene("Untitled");
    SceneBuilder builder(*this);
    // No pose is passed, so the root keeps the one stored in the template; the other overload
    // passes position and rotation instead.
    return builder.BuildTemplate(source.Document(), *scene, parent, std::nullopt);
}

GameObject* World::Instantiate(const TemplateRef& source, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    if (!source) {
        Log::Error(kTag, "Instantiate: the template \"" + source.Path() + "\" is missing");
        return nullptr;
    }
    Scene* scene = parent ? &parent->GetGameObject().GetScene() : m_activeScene;
    if (!scene) scene = &CreateScene("Untitled");
    SceneBuilder builder(*this);
    return builder.BuildTemplate(source.Document(), *scene, parent, std::make_pair(position, rotation));
}

void World::Destroy(Object& target, float delaySeconds) {
    assert(&target.GetWorld() == this && "Destroy: the target belongs to another world");
    if (delaySeconds > 0.0f) {
        // The life record is stored beside the raw pointer because the target may be freed before
        // the delay ends. A delay of 2 asked for at time 10.5 is due at 12.5.
        m_delayedDestroys.push_back({LifeOf(target), &target, m_time.CurrentTimeAsDouble() + delaySeconds});
        return;
    }
    if (auto* object = dynamic_cast<GameObject*>(&target)) {
        m_lifecycle->RequestDestroy(*object);
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        m_lifecycle->RequestDestroy(*component);
    }
}

// Due entries are first moved to a local list, so Destroy is not called while erase_if is still
// rearranging m_delayedDestroys.
void World::RunDelayedDestroys() {
    if (m_delayedDestroys.empty()) return;
    std::vector<DelayedDestroy> due;
    const double now = m_time.CurrentTimeAsDouble();
    std::erase_if(m_delayedDestroys, [&](const DelayedDestroy& entry) {
        if (!entry.life->alive) return true;
        // A float delay of 0.1 widens to about 0.1000000015, slightly past a clock reading 0.1.
        // The tolerance lifts the clock to 0.10001, so the entry fires on that frame and not the
        // next.
        if (now + kDueTolerance < entry.due) return false;
        due.push_back(entry);
        return true;
    });
    for (const DelayedDestroy& entry : due) {
        // Life is read again right before the pointer is used, in case an earlier entry of this
        // batch ended it.
        if (entry.life->alive) Destroy(*entry.target);
    }
}

void World::DontDestroyOnLoad(Object& target) {
    GameObject* object = dynamic_cast<GameObject*>(&target);
    // An object that is no game object is a component.
    if (!object) object = &static_cast<Component&>(target).GetGameObject();  // NOLINT(*-static-cast-downcast)
    // Keeping a child or a component keeps its whole tree, since the move starts from the topmost
    // ancestor.
    GameObject& root = object->GetTransform().Root().GetGameObject();
    m_lifecycle->MoveTree(root, PersistentScene());
}

std::vector<Component*> World::LoadedComponents(bool includeInactive) const {
    return m_lifecycle->LoadedComponents(includeInactive);
}

// ---- application

void World::SetApplicationPaused(bool paused) {
    // Stored before the broadcast so hooks read the new state. Repeating the same value broadcasts
    // again.
    m_paused = paused;
    m_lifecycle->BroadcastPause(paused);
}

void World::Quit() {
    // The flag makes the broadcast happen at most once, even if a hook calls Quit() again. Tick
    // does not test it, so frames go on until the caller stops ticking.
    if (m_quitting) return;
    m_quitting = true;
    m_lifecycle->BroadcastQuit();
}

}  // namespace Engine
