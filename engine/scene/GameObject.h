#pragma once
// A GameObject is a node of a scene: a name, a tag, a layer, an active flag, a
// Transform, and the components it owns. Its scene owns it. Create one with
// World::CreateGameObject, by instantiating a template, or by loading a scene.
//
// Active state: ActiveSelf() is the object's own flag; ActiveInHierarchy() is true
// when it and every ancestor are active. Only objects active in the hierarchy run
// hooks (see Component.h).
//
// Destruction (Object::Destroy) happens at the end of the frame. For each request, in
// the order they were made, the object's whole tree first gets OnDisable (for
// components that were enabled), children before parents, then OnDestroy (for
// components that woke), children before parents, and is then freed: its routines
// end, every Ref to it reads as empty. Destroys asked for during those hooks run in
// the same destruction step.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Engine {

class Scene;

class GameObject final : public Object {
public:
    // Only the world makes objects (World::CreateGameObject, Instantiate, LoadScene).
    class ConstructKey {
        ConstructKey() = default;
        friend class World;
        friend class Lifecycle;
    };
    GameObject(ConstructKey, World& world, Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& Name() const override { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    // Layer index 0..31 (see LayerMask).
    int Layer() const { return m_layer; }
    void SetLayer(int layer);
    std::string LayerName() const;
    std::uint32_t LayerBit() const { return 1u << m_layer; }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    // Runs OnEnable/OnDisable (and a first Awake) down the tree when the hierarchy
    // state changes; deactivation also ends the routines hosted on the tree.
    void SetActive(bool active);

    Scene& GetScene() const { return *m_scene; }
    World& GetWorld() const override { return *m_world; }
    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    // Adds a component; its Awake and OnEnable run now when the object is active.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    // The first component of type T (or derived from it) in the order added; the
    // transform answers GetComponent<Transform>().
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // This object, then its descendants depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    std::size_t ComponentCount() const { return m_components.size(); }
    Component& ComponentAt(std::size_t index) const { return *m_components.at(index); }

private:
    friend class Lifecycle;
    friend class World;
    friend class Transform;

    void AttachComponent(std::unique_ptr<Component> component);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    World* m_world;
    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_building = false;    // being built from content: no hooks yet
    bool m_destroying = false;  // its destruction hooks are running or done
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from Engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    added.m_idleHooks = Component::IdleHooksOf<T>();
    AttachComponent(std::move(component));
    return added;
}

// A const object hands out its components mutably, as with every component held by
// pointer; the transform is the one held by value, hence the casts.
template <typename T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return const_cast<Transform*>(&m_transform);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    } else {
        for (const auto& component : m_components) {
            if (T* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> matches;
    if constexpr (std::is_same_v<T, Transform>) {
        matches.push_back(const_cast<Transform*>(&m_transform));  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    } else {
        for (const auto& component : m_components) {
            if (T* match = dynamic_cast<T*>(component.get())) matches.push_back(match);
        }
    }
    return matches;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    if constexpr (std::is_same_v<T, Transform>) {
        out.push_back(const_cast<Transform*>(&m_transform));  // NOLINT(cppcoreguidelines-pro-type-const-cast)
        if (firstOnly) return;
    } else {
        for (const auto& component : m_components) {
            if (T* match = dynamic_cast<T*>(component.get())) {
                out.push_back(match);
                if (firstOnly) return;
            }
        }
    }
    for (Transform* child : m_transform.Children()) {
        child->GetGameObject().CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* node = &m_transform; node; node = node->Parent()) {
        const GameObject& object = node->GetGameObject();
        if (!includeInactive && !object.m_activeInHierarchy) continue;
        if (T* match = object.GetComponent<T>()) return match;
    }
    return nullptr;
}

// Component's forwarding templates, now that GameObject is complete.
template <typename T>
T* Component::GetComponent() const {
    return GetGameObject().GetComponent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return GetGameObject().GetComponents<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return GetGameObject().GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return GetGameObject().GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return GetGameObject().GetComponentInParent<T>(includeInactive);
}

}  // namespace Engine
