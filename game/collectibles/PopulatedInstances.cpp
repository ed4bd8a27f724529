/*
 * Keeps a list of placed objects whose order is the order of placement, so that a repeated pass
 * can move them instead of building them anew. A pass is BeginPass, then one Place per object,
 * then EndPass, with the count serving as the cursor into the list. The two free functions pick a
 * template and probe for ground, and hold no state of their own.
 */
#include "game/collectibles/PopulatedInstances.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/world/World.h"

namespace ZBGameplay {

Engine::GameObject* PopulatedInstances::Place(Engine::World& world, const Engine::TemplateRef& prefab,
                                              const Engine::Vector3& position, const Engine::Quaternion& rotation,
                                              Engine::Transform& parent) {
    const auto index = static_cast<std::size_t>(m_instanceCount);
    // The reference is empty if the object was destroyed elsewhere; its slot is then refilled in
    // place, so later slots keep their turn.
    Engine::GameObject* instance = index < m_instances.size() ? m_instances[index].Get() : nullptr;
    if (instance) {
        // Only the pose changes: prefab and parent matter for new instances alone, so a caller
        // that needs other templates must destroy the old objects first.
        instance->GetTransform().SetPositionAndRotation(position, rotation);
    } else {
        instance = world.Instantiate(prefab, position, rotation, &parent);
        // The count has not moved yet, so the next Place tries this same slot.
        if (!instance) return nullptr;  // the missing template is logged by the instantiation
        if (index < m_instances.size()) {
            m_instances[index] = Engine::Ref<Engine::GameObject>(instance);  // its old object went away
        } else {
            m_instances.emplace_back(instance);
        }
    }
    ++m_instanceCount;
    return instance;
}

void PopulatedInstances::EndPass() {
    // With 6 objects kept and 4 placed, those at 4 and 5 are destroyed and the list shrinks to 4.
    for (auto index = static_cast<std::size_t>(m_instanceCount); index < m_instances.size(); ++index) {
        if (Engine::GameObject* surplus = m_instances[index].Get()) Engine::Object::Destroy(surplus);
    }
    m_instances.resize(static_cast<std::size_t>(m_instanceCount));
}

void PopulatedInstances::DestroyAll() {
    for (const Engine::Ref<Engine::GameObject>& instance : m_instances) {
        if (Engine::GameObject* object = instance.Get()) Engine::Object::Destroy(object);
    }
    m_instances.clear();
    m_instanceCount = 0;
}

const Engine::TemplateRef* RandomPrefab(Engine::Random& random, const std::vector<Engine::TemplateRef>& prefabs) {
    if (prefabs.empty()) return nullptr;
    // Points into the caller's vector, so it is good only until that vector changes.
    return &prefabs[static_cast<std::size_t>(random.Range(0, static_cast<int>(prefabs.size())))];
}

std::optional<Engine::Vector3> GroundBelow(Engine::GameObject& object, const Engine::Vector3& origin,
                                           std::uint32_t groundLayers) {
    Engine::Physics& physics = Engine::Physics::Of(object.GetWorld());
    // The setting belongs to the physics as a whole, so it is put back before returning, hit or no
    // hit.
    const bool hitTriggers = physics.QueriesHitTriggers();
    physics.SetQueriesHitTriggers(false);
    // Hidden from the ray: the object's own colliders are not ground.
    std::vector<Engine::Collider*> hidden;
    for (Engine::Collider* collider : object.GetComponentsInChildren<Engine::Collider>(true)) {
        // Colliders that were already off are not recorded, otherwise the loop after the ray would
        // switch them on.
        if (!collider->Enabled()) continue;
        collider->SetEnabled(false);
        hidden.push_back(collider);
    }
    const auto hit = physics.Raycast(origin, -Engine::Vec3::Up, Engine::Physics::kInfinity, groundLayers);
    for (Engine::Collider* collider : hidden) collider->SetEnabled(true);
    physics.SetQueriesHitTriggers(hitTriggers);
    if (!hit) return std::nullopt;
    return hit->point;
}

}  // namespace ZBGameplay
