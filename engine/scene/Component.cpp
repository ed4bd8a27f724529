/*
 * Passes a component's calls on to its GameObject and, through that, to the world: enabling goes
 * to the world's lifecycle, routines to its scheduler with this component as host. The component
 * holds no world pointer of its own, so apart from SetEnabled and TypeName these calls need an
 * owning object.
 */
#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <cassert>
#include <cstdlib>
#include <memory>
#include <typeindex>

#include "engine/content/ComponentRegistry.h"
#include "engine/world/Lifecycle.h"
#include "engine/world/World.h"

namespace Engine {

Component::~Component() = default;

GameObject& Component::GetGameObject() const {
    assert(m_gameObject && "a component has its object once added: use Awake, not the constructor");
    return *m_gameObject;
}

Transform& Component::GetTransform() const {
    return GetGameObject().GetTransform();
}

World& Component::GetWorld() const {
    return GetGameObject().GetWorld();
}

const std::string& Component::Name() const {
    return GetGameObject().Name();
}

bool Component::CompareTag(std::string_view tag) const {
    return GetGameObject().CompareTag(tag);
}

std::string Component::TypeName() const {
    // typeid on *this gives the most derived class, so a subclass is looked up under its own type.
    if (const ContentType* type = ComponentRegistry::Instance().Find(std::type_index(typeid(*this)))) return type->name;
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free as the deleter; if demangling
    // fails, the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(typeid(*this).name());
}

void Component::SetEnabled(bool enabled) {
    // Without an object there is no world to reach, so only the flag changes and no hook runs from
    // here.
    if (!m_gameObject) {
        m_enabled = enabled;
        return;
    }
    GetWorld().InternalLifecycle().SetEnabled(*this, enabled);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    GetWorld().Routines().Stop(*this, handle);
}

void Component::StopAllCoroutines() {
    GetWorld().Routines().StopAll(*this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return GetWorld().Routines().IsRunning(handle);
}

}  // namespace Engine
