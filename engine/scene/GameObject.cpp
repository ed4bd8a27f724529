/*
 * Holds the parts of GameObject that need the complete World and Lifecycle types. Activation and
 * new components are handed to the world's lifecycle, which runs the hooks.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/LayerMask.h"
#include "engine/world/Lifecycle.h"
#include "engine/world/World.h"

namespace Engine {

GameObject::GameObject(ConstructKey, World& world, Scene& scene, std::string name)
    : m_world(&world), m_scene(&scene), m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < LayerMask::kLayerCount && "GameObject::SetLayer: layer index out of range 0..31");
    // With asserts off, 40 becomes 31 and -3 becomes 0, which keeps the shift in LayerBit() in
    // range.
    m_layer = std::clamp(layer, 0, LayerMask::kLayerCount - 1);
}

std::string GameObject::LayerName() const {
    return LayerMask::LayerToName(m_layer);
}

void GameObject::SetActive(bool active) {
    m_world->InternalLifecycle().SetActive(*this, active);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    assert(component && !component->m_gameObject && "AttachComponent: a component belongs to one object");
    // Owner and list entry are set before the lifecycle is told, because an Awake run from there
    // may call GetGameObject() or GetComponent().
    component->m_gameObject = this;
    Component& attached = *component;
    m_components.push_back(std::move(component));
    m_world->InternalLifecycle().ComponentAttached(attached);
}

}  // namespace Engine
