#pragma once
// Ref<T>: a non-owning reference to a GameObject, a Component (or an interface a
// component implements) or a Transform, that reads as empty once its target is
// destroyed. Copyable, cheap, main-thread only.
//
//   Ref<Gate> gate = other.GetComponent<Gate>();
//   if (gate) gate->Open();         // empty after the gate's end-of-frame destruction
//
// Targets are destroyed at the end of the frame (see Object::Destroy), so a Ref taken
// during a frame stays valid at least until that frame's destruction step.

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/scene/ObjectLife.h"

namespace Engine {

class Object;
class Transform;

// The control block of any scene target; defined with the targets.
const ObjectLifePtr& LifeOf(const Object& object);
const ObjectLifePtr& LifeOf(const Transform& transform);

namespace Detail {
template <typename T>
const ObjectLifePtr* FindLife(const T* target) {
    if constexpr (std::is_base_of_v<Object, T> || std::is_same_v<std::remove_cv_t<T>, Transform>) {
        return &LifeOf(*target);
    } else {
        // An interface: the object behind it must be a component.
        static_assert(std::is_polymorphic_v<T>, "Ref<T> needs an Object, a Transform or a polymorphic interface");
        const Object* object = dynamic_cast<const Object*>(target);
        assert(object && "Ref<T> to an interface whose object is not a scene Object");
        return object ? &LifeOf(*object) : nullptr;
    }
}
}  // namespace Detail

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            const ObjectLifePtr* life = Detail::FindLife(target);
            if (life && *life && (*life)->alive) {
                m_target = target;
                m_life = *life;
            }
        }
    }
    Ref(T& target) : Ref(&target) {}

    template <typename U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : m_target(other.Get()), m_life(other.Life()) {
        if (!m_target) m_life.reset();
    }

    // The target, or null once it has been destroyed.
    T* Get() const { return m_life && m_life->alive ? m_target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* target = Get();
        assert(target && "dereferencing an empty Ref (target missing or destroyed)");
        return target;
    }
    T& operator*() const { return *operator->(); }

    void Reset() {
        m_target = nullptr;
        m_life.reset();
    }

    // A Ref to the same target as another kind, or empty when the target is not a U.
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    const ObjectLifePtr& Life() const { return m_life; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* m_target = nullptr;
    ObjectLifePtr m_life;
};

}  // namespace Engine
