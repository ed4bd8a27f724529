#pragma once
// The base of everything that lives in a scene: GameObject and Component. It carries
// the identity and the life token that Ref<T> watches, and the static operations on
// scene objects.
//
// Destruction is deferred: Destroy() marks the target, which keeps working until the
// end of the frame's destruction step; there its hooks run (OnDisable, then
// OnDestroy; see GameObject.h for the order) and it is freed, and every Ref to it
// reads as empty. Outside a frame (tests, tools) the target goes at the end of the
// next Tick.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/ObjectLife.h"

namespace Engine {

class Component;
class GameObject;
class Transform;
class World;

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique in the process; stable for the object's life.
    std::int64_t InstanceId() const { return m_instanceId; }
    virtual const std::string& Name() const = 0;
    virtual World& GetWorld() const = 0;
    // True once Destroy was asked for (the target still exists until the frame ends).
    bool IsDestroyRequested() const { return m_destroyRequested; }

    // Destroys a game object (with its children and components) or one component at
    // the end of this frame, or once `delaySeconds` of game time have passed. Null and
    // repeated requests are ignored.
    static void Destroy(Object* target, float delaySeconds = 0.0f);
    static void Destroy(Object& target, float delaySeconds = 0.0f) { Destroy(&target, delaySeconds); }
    // Keeps the target's root object (and its tree) across scene loads.
    static void DontDestroyOnLoad(Object* target);

    // Builds a template into the active world's active scene, or under `parent`.
    static GameObject* Instantiate(const TemplateRef& source, Transform* parent = nullptr);
    static GameObject* Instantiate(const TemplateRef& source, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);

    // The first (or every) component of type T on loaded objects of the active world,
    // in creation order. Inactive objects count only when asked for.
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (Component* component : LoadedComponents(includeInactive)) {
            if (T* match = dynamic_cast<T*>(component)) return match;
        }
        return nullptr;
    }
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> matches;
        for (Component* component : LoadedComponents(includeInactive)) {
            if (T* match = dynamic_cast<T*>(component)) matches.push_back(match);
        }
        return matches;
    }

protected:
    Object();

private:
    friend class World;
    friend class Lifecycle;
    friend const ObjectLifePtr& LifeOf(const Object& object);
    static std::vector<Component*> LoadedComponents(bool includeInactive);

    ObjectLifePtr m_life;
    std::int64_t m_instanceId;
    bool m_destroyRequested = false;
};

}  // namespace Engine
