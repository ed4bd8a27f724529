#pragma once
// The type-independent half of MonoSingleton<T>: the quitting check, which loaded
// components count as candidates, the name of a created object, and the report of a
// duplicate. Kept out of the template so the header stays small.

#include <string>
#include <string_view>
#include <typeinfo>

namespace Engine {
class Component;
class World;
}  // namespace Engine

namespace ZBCore::SingletonSupport {

// The world singletons live in, or null when none is alive.
Engine::World* ActiveWorld();

// True while the application is quitting (or no world is alive): singletons then
// hand out what they have and create nothing. This follows the world's own quitting
// state, so a fresh world starts with it down.
bool IsQuitting();

// True for a component that can be adopted: not on its way out, and on an object
// whose own flag and every ancestor's are on. That includes objects of a scene whose
// later roots are still waking, which FindObjectOfType does not see yet.
bool IsCandidate(const Engine::Component& component);

// "ZBCore::Utils::CoroutineHelper" -> "CoroutineHelper".
std::string ShortTypeName(std::string_view typeName);
// The name of an object created for a singleton: its class name without namespaces.
std::string ObjectNameFor(const std::type_info& type);

// Logs that a second instance appeared and is being destroyed.
void ReportDuplicate(const Engine::Component& duplicate, const Engine::Component& live);

}  // namespace ZBCore::SingletonSupport
