#pragma once
// Engine internal: the object and component lifecycle of one world. It keeps the
// world's components in creation order, delivers the hooks in the documented order
// (Component.h, GameObject.h), queues Start calls and carries out deferred destruction.
// Game code uses GameObject, Component and World instead.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/scene/ObjectLife.h"

namespace Engine {

class Component;
class GameObject;
class Object;
class Scene;
class Transform;
class World;

class Lifecycle {
public:
    explicit Lifecycle(World& world);
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;
    ~Lifecycle() = default;

    // Creation. A building object runs no hooks until FinishBuilding.
    GameObject& CreateObject(Scene& scene, std::string name, Transform* parent, bool building);
    void ComponentAttached(Component& component);
    // Ends building of `built` (in build order) and wakes each root's tree when active.
    void FinishBuilding(const std::vector<GameObject*>& built, const std::vector<GameObject*>& roots);

    // State changes.
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    // After a transform changed parent: moves scenes, updates active state and destruction.
    void ParentChanged(GameObject& object);
    void MoveTree(GameObject& root, Scene& scene);

    // Frame steps.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void BroadcastPause(bool paused);
    void BroadcastQuit();
    std::vector<Component*> LoadedComponents(bool includeInactive) const;
    std::size_t LiveComponentCount() const;

    // Destruction.
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    void RequestUnload(Scene& scene);
    // Runs the destruction step: hooks, then frees. Passes repeat for destroys asked
    // for by destruction hooks, up to a limit.
    void ProcessDestruction();
    // Destroys everything in every scene (world teardown).
    void DestroyEverything();

private:
    enum class Hook { Awake, OnEnable, Start, OnDisable, OnDestroy };

    static constexpr std::size_t kFrameHooks = 3;

    void Call(Component& component, Hook hook);
    template <void (Component::*Method)()>
    void RunFrameHook(std::size_t list, const char* name);
    void Wake(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void UpdateHierarchy(GameObject& object, bool activeInHierarchy);
    void MarkDestroyRequested(GameObject& object);
    void CollectPostOrder(GameObject& object, std::vector<GameObject*>& out);
    void FreeComponent(Component& component);
    bool RunDestructionPass();
    void Compact();

    struct DestroyRequest {
        Object* target;
        ObjectLifePtr life;
        bool isObject;
    };

    World& m_world;
    std::vector<Component*> m_components;  // creation order; null once freed
    // Per per-frame hook (FixedUpdate, Update, LateUpdate): the components whose class
    // has that hook, in creation order; null once freed. Each pass walks only its own.
    std::array<std::vector<Component*>, kFrameHooks> m_hookLists;
    std::size_t m_freedSlots = 0;
    std::vector<Component*> m_pendingStarts;
    std::vector<DestroyRequest> m_destroyRequests;
    std::vector<Scene*> m_unloading;
};

}  // namespace Engine
