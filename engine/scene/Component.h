#pragma once
// A Component is behaviour and data attached to a GameObject; the object owns it.
// Subclass it, override the hooks you need, and add it with
// gameObject.AddComponent<T>(). A component reaches its world through GetWorld()
// (time: GetWorld().Time(), random: GetWorld().Random()).
//
// Lifecycle, exactly:
//   Awake        once, when the component's object is first active in the hierarchy:
//                inside AddComponent on an active object, at the end of building a
//                loaded or instantiated file, or when an object created inactive is
//                first activated. Runs even when the component is disabled.
//   OnEnable     right after Awake when the component is enabled, and again every time
//                it becomes enabled and active in the hierarchy (SetEnabled(true), its
//                object or an ancestor activated).
//   Start        once, before its first FixedUpdate and Update: in the "pending starts"
//                step at the beginning of the next Tick. So objects created during
//                Update start (and first update) in the next frame; components created
//                during the starts step itself start in that same step.
//   FixedUpdate  each fixed step; Update and LateUpdate each frame. Only for started,
//                enabled components on active objects whose destruction was not asked.
//   OnDisable    when it stops being enabled and active (SetEnabled(false), object or an
//                ancestor deactivated) and, at destruction, before OnDestroy.
//   OnDestroy    once, at destruction, for components whose Awake ran.
//   OnApplicationPause(bool) / OnApplicationQuit()
//                sent to every component whose Awake ran and that is not destroyed,
//                active or not, in creation order.
//   OnTriggerEnter(Collider&)  sent by physics on the fixed step.
// Activation and deactivation walk the tree parent first, children in order, and an
// object's components in the order they were added. Per-frame hooks run in the order
// components were created. Destruction order is in GameObject.h.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Collider;
class GameObject;
class Transform;

class Component : public Object {
public:
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& GetGameObject() const;
    Transform& GetTransform() const;
    World& GetWorld() const override;
    // The object's name.
    const std::string& Name() const override;
    // The name the type registered with for content, else its C++ name.
    std::string TypeName() const;
    bool CompareTag(std::string_view tag) const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy (OnEnable delivered).
    bool IsActiveAndEnabled() const { return m_enableDelivered; }
    // False once its OnDestroy has begun: events skip its handlers from then on, so a
    // subscription held as a member (gone with the memory, a moment later) never calls
    // a destroyed component.
    bool ReceivesEvents() const { return !m_destroyDelivered; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Routines hosted by this component (see Routine.h). Starting on an inactive
    // object logs an error and answers an invalid handle.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Hooks, called by the world; see the lifecycle above.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Lifecycle;

    // True when the per-frame hooks should run now.
    bool Runnable() const { return m_started && m_enableDelivered && !m_destroying && !IsDestroyRequested(); }

    // Per-frame hooks the component's class leaves empty, found when it is added, so
    // the frame loop does not call them (most components have none of them).
    enum IdleHook : std::uint8_t { kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4 };
    template <typename T>
    static constexpr std::uint8_t IdleHooksOf();
    bool Idle(IdleHook hook) const { return (m_idleHooks & hook) != 0; }

    GameObject* m_gameObject = nullptr;
    std::size_t m_slot = 0;  // index in the world's component list
    // Index in the world's list of each per-frame hook it has (FixedUpdate, Update,
    // LateUpdate).
    std::array<std::size_t, 3> m_hookSlots{};
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enableDelivered = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_destroying = false;        // its destruction hooks are running or done
    bool m_destroyDelivered = false;  // OnDestroy has begun
    std::uint8_t m_idleHooks = 0;
};

// A hook the class does not declare anywhere below Component is found in Component
// itself: the type of &T::Hook then names Component.
template <typename T>
constexpr std::uint8_t Component::IdleHooksOf() {
    using Hook = void (Component::*)();
    std::uint8_t idle = 0;
    if constexpr (std::is_same_v<decltype(&T::FixedUpdate), Hook>) idle |= kIdleFixedUpdate;
    if constexpr (std::is_same_v<decltype(&T::Update), Hook>) idle |= kIdleUpdate;
    if constexpr (std::is_same_v<decltype(&T::LateUpdate), Hook>) idle |= kIdleLateUpdate;
    return idle;
}

}  // namespace Engine

// GameObject completes Component's templates.
#include "engine/scene/GameObject.h"
