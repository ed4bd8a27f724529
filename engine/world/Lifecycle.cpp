/*
 * Drives components through their life: Awake, OnEnable, Start, the per-frame hooks, OnDisable and
 * OnDestroy. Changes to the tree or to the active and enabled flags deliver Awake, OnEnable and
 * OnDisable at once, while Start waits in m_pendingStarts and destruction in m_destroyRequests for
 * their own steps of the frame. Hooks are game code that can call back into this class, so flags
 * are set before a hook is called and conditions are read again after it. The component lists hold
 * raw pointers; an entry becomes null when its component is freed and is squeezed out later by
 * Compact.
 */
#include "engine/world/Lifecycle.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <set>

#include "engine/log/Log.h"
#include "engine/world/World.h"

namespace Engine {
namespace {

// Starts left after this many passes stay queued for the next RunPendingStarts.
constexpr int kMaxStartPasses = 64;
constexpr int kMaxDestructionPasses = 32;
constexpr int kMaxTeardownPasses = 64;

// Indexes into m_hookLists and into each component's m_hookSlots; kListHooks in ComponentAttached
// must keep the same order.
constexpr std::size_t kFixedUpdateList = 0;
constexpr std::size_t kUpdateList = 1;
constexpr std::size_t kLateUpdateList = 2;

void LogThrown(const Component& component, const char* hook, const char* what) {
    Log::Error("Scene", std::string(hook) + " of \"" + component.Name() + "\" (" + component.TypeName() + ") threw" +
                            (what ? std::string(": ") + what : std::string(" a non-standard exception")));
}

// Runs one hook of game code; an exception is logged and the frame carries on.
template <typename Body>
void Guarded(Component& component, const char* hook, Body&& body) {
    try {
        body();
    } catch (const std::exception& error) {
        LogThrown(component, hook, error.what());
    } catch (...) {
        LogThrown(component, hook, nullptr);
    }
}

}  // namespace

Lifecycle::Lifecycle(World& world) : m_world(world) {}

void Lifecycle::Call(Component& component, Hook hook) {
    switch (hook) {
        case Hook::Awake:
            Guarded(component, "Awake", [&] { component.Awake(); });
            break;
        case Hook::OnEnable:
            Guarded(component, "OnEnable", [&] { component.OnEnable(); });
            break;
        case Hook::Start:
            Guarded(component, "Start", [&] { component.Start(); });
            break;
        case Hook::OnDisable:
            Guarded(component, "OnDisable", [&] { component.OnDisable(); });
            break;
        case Hook::OnDestroy:
            // Set before the hook, so code reached from OnDestroy already sees it as delivered.
            // The flags of the other hooks are set by the callers, such as Wake and Enable.
            component.m_destroyDelivered = true;
            Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
            break;
    }
}

// ---- creation

GameObject& Lifecycle::CreateObject(Scene& scene, std::string name, Transform* parent, bool building) {
    assert((!parent || &parent->GetGameObject().GetScene() == &scene) &&
           "CreateObject: a child lives in its parent's scene");
    auto object = std::make_unique<GameObject>(GameObject::ConstructKey{}, m_world, scene, std::move(name));
    GameObject& created = *object;
    created.m_building = building;
    scene.m_objects.push_back(std::move(object));
    if (parent) {
        created.m_transform.m_parent = parent;
        parent->m_children.push_back(&created.m_transform);
        GameObject& parentObject = parent->GetGameObject();
        // A child made under a dying parent dies with it.
        if (parentObject.IsDestroyRequested() || parentObject.m_destroying) RequestDestroy(created);
    }
    if (!building) {
        created.m_activeInHierarchy = created.m_activeSelf && (!parent || parent->GetGameObject().m_activeInHierarchy);
    }
    return created;
}

void Lifecycle::ComponentAttached(Component& component) {
    GameObject& object = *component.m_gameObject;
    component.m_slot = m_components.size();
    m_components.push_back(&component);
    // The hooks of each per-frame list, in m_hookLists order.
    constexpr std::array<Component::IdleHook, kFrameHooks> kListHooks = {
        Component::kIdleFixedUpdate, Component::kIdleUpdate, Component::kIdleLateUpdate};
    for (std::size_t list = 0; list < kFrameHooks; ++list) {
        // A component that reports a hook as idle is left out of that list, so the matching frame
        // step does not visit it.
        if (component.Idle(kListHooks[list])) continue;
        component.m_hookSlots[list] = m_hookLists[list].size();
        m_hookLists[list].push_back(&component);
    }
    if (object.m_destroying) {
        // Added by a destruction hook: it goes with its object, without hooks.
        component.m_destroying = true;
        return;
    }
    // The object's own request covers the component, so no separate one is queued. It still gets
    // Awake and OnEnable below if the object is active, but RunPendingStarts will skip its Start.
    if (object.IsDestroyRequested()) component.m_destroyRequested = true;
    if (object.m_building || !object.m_activeInHierarchy) return;
    Wake(component);
    // Awake may have disabled the component, deactivated the object, or already led to OnEnable
    // through SetEnabled or SetActive, so everything is checked again.
    if (object.m_activeInHierarchy && component.m_enabled && !component.m_enableDelivered && !component.m_destroying) {
        Enable(component);
    }
}

void Lifecycle::FinishBuilding(const std::vector<GameObject*>& built, const std::vector<GameObject*>& roots) {
    // All flags are cleared before the first hook runs, because UpdateHierarchy skips children
    // still marked as building. Hooks then run from each root downwards.
    for (GameObject* object : built) object->m_building = false;
    for (GameObject* root : roots) {
        const Transform* parent = root->m_transform.m_parent;
        const bool parentActive = !parent || parent->GetGameObject().m_activeInHierarchy;
        UpdateHierarchy(*root, root->m_activeSelf && parentActive);
    }
}

// ---- hooks

void Lifecycle::Wake(Component& component) {
    // Set first, so activity changes made inside Awake do not wake the component a second time. An
    // Awake that throws still counts as done.
    component.m_awoken = true;
    Call(component, Hook::Awake);
}

void Lifecycle::Enable(Component& component) {
    component.m_enableDelivered = true;
    // Start is queued at most once at a time and not again after it has run. Enabling, disabling
    // and enabling again before the next RunPendingStarts leaves one entry.
    if (!component.m_started && !component.m_startQueued) {
        component.m_startQueued = true;
        m_pendingStarts.push_back(&component);
    }
    Call(component, Hook::OnEnable);
}

void Lifecycle::Disable(Component& component) {
    component.m_enableDelivered = false;
    Call(component, Hook::OnDisable);
}

// Brings a subtree in line with a new effective state: this object's flag first, then its
// components, then its children. An object already in the wanted state ends the walk for its
// branch.
void Lifecycle::UpdateHierarchy(GameObject& object, bool activeInHierarchy) {
    if (object.m_activeInHierarchy == activeInHierarchy) return;
    object.m_activeInHierarchy = activeInHierarchy;
    if (!object.m_destroying) {
        // The size is read on each turn because a hook may add components. ComponentAttached has
        // dealt with those already, so the flag checks below find nothing left to do.
        for (std::size_t i = 0; i < object.m_components.size(); ++i) {
            // A hook that flipped the object back has already handled the rest.
            if (object.m_activeInHierarchy != activeInHierarchy) return;
            Component& component = *object.m_components[i];
            if (component.m_destroying) continue;
            if (activeInHierarchy) {
                if (!component.m_awoken) Wake(component);
                if (object.m_activeInHierarchy && component.m_enabled && !component.m_enableDelivered &&
                    !component.m_destroying) {
                    Enable(component);
                }
            } else {
                if (component.m_enableDelivered) Disable(component);
                // Stops routines even for a component that was disabled already, and after
                // OnDisable, so routines started in that hook end too. SetEnabled makes no such
                // call.
                m_world.Routines().StopAll(component);
            }
        }
    }
    // Copied because hooks may reparent children during the walk; the check below skips those that
    // have left this object.
    const std::vector<Transform*> children = object.m_transform.m_children;
    for (Transform* child : children) {
        if (object.m_activeInHierarchy != activeInHierarchy) return;
        GameObject& childObject = child->GetGameObject();
        if (childObject.m_transform.m_parent != &object.m_transform || childObject.m_building) continue;
        UpdateHierarchy(childObject, activeInHierarchy && childObject.m_activeSelf);
    }
}

void Lifecycle::SetActive(GameObject& object, bool active) {
    if (object.m_activeSelf == active) return;
    object.m_activeSelf = active;
    if (object.m_building) return;
    const Transform* parent = object.m_transform.m_parent;
    const bool parentActive = !parent || parent->GetGameObject().m_activeInHierarchy;
    UpdateHierarchy(object, active && parentActive);
}

void Lifecycle::SetEnabled(Component& component, bool enabled) {
    if (component.m_enabled == enabled) return;
    component.m_enabled = enabled;
    if (component.m_destroying || !component.m_gameObject) return;
    GameObject& object = *component.m_gameObject;
    if (object.m_building) return;
    if (enabled) {
        // With the object inactive only m_enabled is recorded; UpdateHierarchy delivers OnEnable
        // when the object becomes active.
        if (!object.m_activeInHierarchy || component.m_enableDelivered) return;
        // Possible while UpdateHierarchy is part-way through an object: a hook of one component
        // can enable a later one whose Awake has not run yet.
        if (!component.m_awoken) Wake(component);
        if (component.m_enabled && object.m_activeInHierarchy && !component.m_enableDelivered) Enable(component);
    } else if (component.m_enableDelivered) {
        Disable(component);
    }
}

void Lifecycle::ParentChanged(GameObject& object) {
    const Transform* parent = object.m_transform.m_parent;
    if (parent) {
        GameObject& parentObject = parent->GetGameObject();
        // A child has to live in its parent's scene. An object moved to the top level keeps the
        // scene it is in.
        if (&parentObject.GetScene() != object.m_scene) MoveTree(object, parentObject.GetScene());
        if (parentObject.IsDestroyRequested() || parentObject.m_destroying) RequestDestroy(object);
    }
    if (object.m_building) return;
    const bool parentActive = !parent || parent->GetGameObject().m_activeInHierarchy;
    UpdateHierarchy(object, object.m_activeSelf && parentActive);
}

void Lifecycle::MoveTree(GameObject& root, Scene& scene) {
    if (root.m_scene != &scene) {
        auto& from = root.m_scene->m_objects;
        const auto found =
            std::find_if(from.begin(), from.end(), [&](const auto& owned) { return owned.get() == &root; });
        assert(found != from.end() && "MoveTree: object missing from its scene");
        // The two vectors are different ones here, so adding to one leaves the iterator into the
        // other valid.
        scene.m_objects.push_back(std::move(*found));
        from.erase(found);
        root.m_scene = &scene;
    }
    for (Transform* child : root.m_transform.m_children) MoveTree(child->GetGameObject(), scene);
}

// ---- frame steps

void Lifecycle::RunPendingStarts() {
    for (int pass = 0; pass < kMaxStartPasses && !m_pendingStarts.empty(); ++pass) {
        std::vector<Component*> batch;
        // Components queued by a Start go into the emptied m_pendingStarts and get their own Start
        // in the next pass of this same call.
        batch.swap(m_pendingStarts);
        for (Component* component : batch) {
            if (!component) continue;
            // Cleared before the checks: a component skipped because it is disabled can then be
            // queued again by its next Enable.
            component->m_startQueued = false;
            if (component->m_started || !component->m_enableDelivered || component->m_destroying ||
                component->IsDestroyRequested()) {
                continue;
            }
            component->m_started = true;
            Call(*component, Hook::Start);
        }
    }
}

// One pass over the hook's own list. The guard is one try around the loop, which
// costs nothing until a hook throws; the pass then goes on after the thrower.
// Components added during the pass wait for the next one (they have not started).
template <void (Component::*Method)()>
void Lifecycle::RunFrameHook(std::size_t list, const char* name) {
    const std::vector<Component*>& components = m_hookLists[list];
    const std::size_t count = components.size();
    std::size_t i = 0;
    // The index lives outside the try so the handlers know which component threw. With five
    // components and the third throwing, the handler sees i = 2, logs it and moves to 3, and the
    // loop goes on with the last two. Without that step the same hook would be called again, and
    // could throw without end.
    while (i < count) {
        try {
            for (; i < count; ++i) {
                Component* component = components[i];
                if (component && component->Runnable()) (component->*Method)();
            }
        } catch (const std::exception& error) {
            LogThrown(*components[i], name, error.what());
            ++i;
        } catch (...) {
            LogThrown(*components[i], name, nullptr);
            ++i;
        }
    }
}

void Lifecycle::RunFixedUpdate() {
    RunFrameHook<&Component::FixedUpdate>(kFixedUpdateList, "FixedUpdate");
}

void Lifecycle::RunUpdate() {
    RunFrameHook<&Component::Update>(kUpdateList, "Update");
}

void Lifecycle::RunLateUpdate() {
    RunFrameHook<&Component::LateUpdate>(kLateUpdateList, "LateUpdate");
}

// Reaches disabled and inactive components as well, as long as they have had Awake. Components
// added by these hooks lie beyond count and are not told.
void Lifecycle::BroadcastPause(bool paused) {
    const std::size_t count = m_components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = m_components[i];
        if (!component || !component->m_awoken || component->m_destroying) continue;
        Guarded(*component, "OnApplicationPause", [&] { component->OnApplicationPause(paused); });
    }
}

void Lifecycle::BroadcastQuit() {
    const std::size_t count = m_components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = m_components[i];
        if (!component || !component->m_awoken || component->m_destroying) continue;
        Guarded(*component, "OnApplicationQuit", [&] { component->OnApplicationQuit(); });
    }
}

// Lists components in the order they were attached. One that is only marked for destruction is
// still included until a destruction pass takes it up; objects being built are left out.
std::vector<Component*> Lifecycle::LoadedComponents(bool includeInactive) const {
    std::vector<Component*> loaded;
    for (Component* component : m_components) {
        if (!component || component->m_destroying) continue;
        const GameObject& object = *component->m_gameObject;
        if (object.m_building || object.m_destroying) continue;
        if (!includeInactive && !object.m_activeInHierarchy) continue;
        loaded.push_back(component);
    }
    return loaded;
}

std::size_t Lifecycle::LiveComponentCount() const {
    return m_components.size() - m_freedSlots;
}

// ---- destruction

void Lifecycle::MarkDestroyRequested(GameObject& object) {
    object.m_destroyRequested = true;
    for (const auto& component : object.m_components) component->m_destroyRequested = true;
    // Each descendant gets its own request too, so one moved out before the frame ends
    // still goes.
    m_destroyRequests.push_back({&object, object.m_life, true});
    for (Transform* child : object.m_transform.m_children) {
        GameObject& childObject = child->GetGameObject();
        if (!childObject.m_destroyRequested && !childObject.m_destroying) MarkDestroyRequested(childObject);
    }
}

void Lifecycle::RequestDestroy(GameObject& object) {
    if (object.m_destroying || object.IsDestroyRequested()) return;
    MarkDestroyRequested(object);
}

void Lifecycle::RequestDestroy(Component& component) {
    if (component.m_destroying || component.IsDestroyRequested()) return;
    component.m_destroyRequested = true;
    m_destroyRequests.push_back({&component, component.m_life, false});
}

void Lifecycle::RequestUnload(Scene& scene) {
    // Only marks the scene. The next destruction pass requests its root objects, and the scene
    // itself is removed in a pass that finds no requests left and the scene empty.
    scene.m_unloading = true;
    if (std::find(m_unloading.begin(), m_unloading.end(), &scene) == m_unloading.end()) m_unloading.push_back(&scene);
}

void Lifecycle::CollectPostOrder(GameObject& object, std::vector<GameObject*>& out) {
    // Marked on the way down so that no object is collected twice, and added to the list after its
    // children. A Screen with children Title and Touch, where Touch holds Icon, gives Title, Icon,
    // Touch, Screen.
    object.m_destroying = true;
    for (const auto& component : object.m_components) component->m_destroying = true;
    for (Transform* child : object.m_transform.m_children) {
        GameObject& childObject = child->GetGameObject();
        if (!childObject.m_destroying) CollectPostOrder(childObject, out);
    }
    out.push_back(&object);
}

// Takes the component out of the lists without freeing its memory. Entries become null and are not
// erased, so the slots of the others stay right and loops that go by index keep their place.
void Lifecycle::FreeComponent(Component& component) {
    if (component.m_startQueued) {
        std::replace(m_pendingStarts.begin(), m_pendingStarts.end(), &component, static_cast<Component*>(nullptr));
        component.m_startQueued = false;
    }
    if (component.m_slot < m_components.size() && m_components[component.m_slot] == &component) {
        m_components[component.m_slot] = nullptr;
        ++m_freedSlots;
    }
    for (std::size_t list = 0; list < kFrameHooks; ++list) {
        std::vector<Component*>& components = m_hookLists[list];
        const std::size_t slot = component.m_hookSlots[list];
        if (slot < components.size() && components[slot] == &component) components[slot] = nullptr;
    }
}

// Handles the requests waiting at its start and returns true, or returns false when there were
// none. Across all that goes, the OnDisable calls come before the first OnDestroy, and memory is
// released only after both rounds, so these hooks can still reach each other's objects.
bool Lifecycle::RunDestructionPass() {
    for (Scene* scene : m_unloading) {
        for (std::size_t i = 0; i < scene->m_objects.size(); ++i) {
            GameObject& object = *scene->m_objects[i];
            // Roots are enough, since a request spreads to the descendants. Looking again on each
            // pass also catches roots that hooks have just created.
            if (!object.m_transform.m_parent && !object.m_destroying) RequestDestroy(object);
        }
    }
    if (m_destroyRequests.empty()) {
        // Unloaded scenes with nothing left in them go now.
        std::vector<Scene*> unloading;
        unloading.swap(m_unloading);
        for (Scene* scene : unloading) {
            if (scene->m_objects.empty()) {
                m_world.RemoveScene(*scene);
            } else {
                m_unloading.push_back(scene);
            }
        }
        return false;
    }

    std::vector<DestroyRequest> requests;
    // Requests made by the hooks below collect in the emptied list and wait for the next pass.
    requests.swap(m_destroyRequests);
    std::vector<GameObject*> objects;  // post-order: children before parents
    std::vector<Component*> components;
    for (const DestroyRequest& request : requests) {
        // The target may have been freed in an earlier pass; the life record held by the request
        // outlives it and tells.
        if (!request.life->alive) continue;
        // isObject says which of the two the target is.
        if (request.isObject) {
            auto& object = static_cast<GameObject&>(*request.target);  // NOLINT(*-static-cast-downcast)
            if (!object.m_destroying) CollectPostOrder(object, objects);
        } else {
            auto& component = static_cast<Component&>(*request.target);  // NOLINT(*-static-cast-downcast)
            if (component.m_destroying || component.m_gameObject->m_destroying) continue;
            component.m_destroying = true;
            components.push_back(&component);
        }
    }

    // A component asked for alone whose object goes as well is handled with the object.
    std::erase_if(components, [](const Component* component) { return component->m_gameObject->m_destroying; });

    for (GameObject* object : objects) {
        // By index, as a hook may add components to the object. Those were never awoken, so
        // neither this loop nor the OnDestroy one calls a hook on them.
        for (std::size_t i = 0; i < object->m_components.size(); ++i) {
            Component& component = *object->m_components[i];
            if (component.m_enableDelivered) Disable(component);
        }
    }
    for (Component* component : components) {
        if (component->m_enableDelivered) Disable(*component);
    }
    for (GameObject* object : objects) {
        for (std::size_t i = 0; i < object->m_components.size(); ++i) {
            Component& component = *object->m_components[i];
            if (component.m_awoken) Call(component, Hook::OnDestroy);
        }
    }
    // OnDestroy depends only on m_awoken, so a component in both lists would get it twice; the
    // erase_if above rules that out.
    for (Component* component : components) {
        if (component->m_awoken) Call(*component, Hook::OnDestroy);
    }

    // Routines end first (their frames may still look at what is going), then lives end,
    // then memory goes.
    for (Component* component : components) m_world.Routines().StopAll(*component);
    for (GameObject* object : objects) {
        for (std::size_t i = 0; i < object->m_components.size(); ++i)
            m_world.Routines().StopAll(*object->m_components[i]);
    }
    for (Component* component : components) {
        FreeComponent(*component);
        component->m_life->alive = false;
        auto& owned = component->m_gameObject->m_components;
        const auto found =
            std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == component; });
        if (found != owned.end()) owned.erase(found);
    }
    std::set<Scene*> scenes;
    for (GameObject* object : objects) {
        for (const auto& component : object->m_components) {
            FreeComponent(*component);
            component->m_life->alive = false;
        }
        object->m_life->alive = false;
        // A child added by a hook after collection is not going: it becomes a root and
        // is destroyed in the next pass.
        const std::vector<Transform*> children = object->m_transform.m_children;
        for (Transform* child : children) {
            GameObject& childObject = child->GetGameObject();
            if (childObject.m_destroying) continue;
            child->DetachFromParent();
            RequestDestroy(childObject);
        }
        // A parent that stays must not keep a pointer to a freed child.
        if (object->m_transform.m_parent) object->m_transform.DetachFromParent();
        scenes.insert(object->m_scene);
    }
    for (Scene* scene : scenes) {
        std::erase_if(scene->m_objects, [](const std::unique_ptr<GameObject>& owned) { return owned->m_destroying; });
    }
    return true;
}

void Lifecycle::ProcessDestruction() {
    int pass = 0;
    while (pass < kMaxDestructionPasses && RunDestructionPass()) ++pass;
    if (pass == kMaxDestructionPasses && !m_destroyRequests.empty()) {
        Log::Warning("Scene", "destruction hooks keep destroying objects; the rest is destroyed next frame");
    }
    // Slots move here, so this must not run inside a frame hook pass or a broadcast, which walk
    // the lists by index.
    Compact();
}

void Lifecycle::DestroyEverything() {
    for (const auto& scene : m_world.m_scenes) RequestUnload(*scene);
    if (m_world.m_persistentScene) RequestUnload(*m_world.m_persistentScene);
    int pass = 0;
    while (pass < kMaxTeardownPasses && RunDestructionPass()) ++pass;
    // Hooks that keep making objects at teardown: what is left goes without hooks.
    std::vector<Scene*> remaining;
    for (const auto& scene : m_world.m_scenes) remaining.push_back(scene.get());
    if (m_world.m_persistentScene) remaining.push_back(m_world.m_persistentScene.get());
    for (Scene* scene : remaining) {
        for (const auto& object : scene->m_objects) {
            object->m_destroying = true;
            for (const auto& component : object->m_components) {
                component->m_destroying = true;
                component->m_destroyDelivered = true;  // freed without hooks: no more events either
                m_world.Routines().StopAll(*component);
            }
        }
    }
    for (Scene* scene : remaining) {
        if (!scene->m_objects.empty()) {
            Log::Warning("Scene", "scene \"" + scene->Name() + "\" still had objects at teardown; freed without hooks");
        }
        for (const auto& object : scene->m_objects) {
            object->m_life->alive = false;
            for (const auto& component : object->m_components) component->m_life->alive = false;
        }
        scene->m_objects.clear();
    }
    // These hold raw pointers to what was just freed. m_freedSlots goes back to zero with them, or
    // LiveComponentCount would subtract from an empty list and wrap around.
    m_components.clear();
    for (std::vector<Component*>& components : m_hookLists) components.clear();
    m_pendingStarts.clear();
    m_destroyRequests.clear();
    m_unloading.clear();
    m_freedSlots = 0;
}

void Lifecycle::Compact() {
    // Compacts when at least 64 slots are free and they make up at least half of the list. 100
    // free of 200 compacts; 100 free of 300 waits, and so does 50 free of 60.
    if (m_freedSlots < 64 || m_freedSlots * 2 < m_components.size()) return;
    std::erase(m_components, static_cast<Component*>(nullptr));
    // Erasing shifts the survivors but keeps their order, so the hook order stays the same and
    // only the stored slots need renewing; FreeComponent finds entries by them.
    for (std::size_t i = 0; i < m_components.size(); ++i) m_components[i]->m_slot = i;
    for (std::size_t list = 0; list < kFrameHooks; ++list) {
        std::vector<Component*>& components = m_hookLists[list];
        std::erase(components, static_cast<Component*>(nullptr));
        for (std::size_t i = 0; i < components.size(); ++i) components[i]->m_hookSlots[list] = i;
    }
    m_freedSlots = 0;
}

}  // namespace Engine
