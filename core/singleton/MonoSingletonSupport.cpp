/*
 * Answers the questions MonoSingleton<T> asks before it adopts, creates or rejects an instance.
 * Everything here works on the active world or on the arguments and keeps no state of its own.
 * Instance() calls IsQuitting first, then IsCandidate for each loaded component until one fits,
 * and ObjectNameFor only when none did.
 */
#include "core/singleton/MonoSingletonSupport.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/world/World.h"

namespace ZBCore::SingletonSupport {

Engine::World* ActiveWorld() {
    return Engine::World::Active();
}

bool IsQuitting() {
    const Engine::World* world = ActiveWorld();
    // No world counts as quitting, which is what lets Instance() dereference ActiveWorld() right
    // after this check.
    return !world || world->IsQuitting();
}

bool IsCandidate(const Engine::Component& component) {
    if (component.IsDestroyRequested()) return false;
    for (const Engine::Transform* node = &component.GetTransform(); node; node = node->Parent()) {
        const Engine::GameObject& object = node->GetGameObject();
        if (!object.ActiveSelf() || object.IsDestroyRequested()) return false;
    }
    return true;
}

std::string ShortTypeName(std::string_view typeName) {
    // Namespaces end at the last "::" before any template arguments.
    const std::string_view head = typeName.substr(0, typeName.find('<'));
    const std::size_t separator = head.rfind("::");
    // "A::Box<B::C>" has the head "A::Box", so the result is "Box<B::C>"; searching the whole name
    // would have left "C>".
    return std::string(separator == std::string_view::npos ? typeName : typeName.substr(separator + 2));
}

std::string ObjectNameFor(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    // A failed demangling falls back to the raw type name. The result is a copy, so it outlives
    // the demangled buffer freed on return.
    return ShortTypeName(status == 0 && demangled ? std::string_view(demangled.get()) : std::string_view(type.name()));
}

void ReportDuplicate(const Engine::Component& duplicate, const Engine::Component& live) {
    Engine::Log::Warning("MonoSingleton", "a second " + duplicate.TypeName() + " on \"" + duplicate.Name() +
                                              "\" is destroyed; the live one is on \"" + live.Name() + "\"");
}

}  // namespace ZBCore::SingletonSupport
