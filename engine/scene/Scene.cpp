/*
 * Builds a scene and collects its parentless objects by scanning the owned list.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace Engine {

Scene::Scene(ConstructKey, World& world, std::string name, bool persistent)
    : m_world(world), m_name(std::move(name)), m_persistent(persistent) {}

// Defaulted where GameObject is included, since deleting the owned objects needs its full type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : m_objects) {
        if (!object->GetTransform().Parent()) roots.push_back(object.get());
    }
    return roots;
}

}  // namespace Engine
