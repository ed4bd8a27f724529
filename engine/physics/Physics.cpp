/*
 * Keeps the world's enabled colliders and its rigidbodies, moves the simulation on after each
 * fixed update and answers casts and overlap queries. A step integrates the bodies, asks the
 * trigger detector for pairs that began touching, then tells both sides of each pair. Queries walk
 * the whole collider list, filter it by layer and trigger setting, and test each remaining shape
 * as it stands at the time of the call. The lists hold plain pointers, so colliders and bodies
 * must be removed before they are destroyed.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>
#include <memory>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/physics/Overlap.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeCast.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"

namespace Engine {
namespace {

// Still in the world: not disabled, deactivated or destroyed by an earlier handler.
bool IsLive(const Ref<Collider>& collider) {
    // The Ref is tested first, since the object may be gone by the time its pair comes up.
    return collider && collider->IsActiveAndEnabled() && !collider->IsDestroyRequested();
}

void AddReceivers(const GameObject& object, std::vector<Ref<Component>>& receivers) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) receivers.emplace_back(&object.ComponentAt(i));
}

// Tells the components of `self`'s object (and of its body's object) that `other` came.
void Deliver(Collider& self, Collider& other) {
    // A snapshot: handlers may add or remove components while it is walked.
    std::vector<Ref<Component>> receivers;
    const GameObject& object = self.GetGameObject();
    AddReceivers(object, receivers);
    // The body often sits on the collider's own object; adding that object again would call its
    // components twice for one contact.
    if (const Rigidbody* body = self.AttachedRigidbody(); body && &body->GetGameObject() != &object) {
        AddReceivers(body->GetGameObject(), receivers);
    }
    for (const Ref<Component>& receiver : receivers) {
        // Tested right before each call rather than when the list was made, because an earlier
        // receiver may have disabled or destroyed this one.
        if (receiver && receiver->IsActiveAndEnabled() && !receiver->IsDestroyRequested()) {
            receiver->OnTriggerEnter(other);
        }
    }
}

}  // namespace

Physics& Physics::Of(World& world) {
    // The system is made on first use, so enabling the first collider in a world is enough to
    // start its physics.
    if (Physics* physics = world.GetSystem<Physics>()) return *physics;
    return world.AddSystem(std::make_unique<Physics>());
}

void Physics::Add(Collider& collider) {
    assert(std::find(m_colliders.begin(), m_colliders.end(), &collider) == m_colliders.end() &&
           "Physics::Add: collider added twice");
    m_colliders.push_back(&collider);
    // The list serves the queries and the detector serves the trigger events, so both have to
    // learn of each collider, here and in Remove.
    m_detector.Add(collider);
}

void Physics::Remove(Collider& collider) {
    std::erase(m_colliders, &collider);
    m_detector.Remove(collider);
}

void Physics::Add(Rigidbody& body) {
    assert(std::find(m_bodies.begin(), m_bodies.end(), &body) == m_bodies.end() && "Physics::Add: body added twice");
    m_bodies.push_back(&body);
    m_detector.BodiesChanged();
}

void Physics::Remove(Rigidbody& body) {
    std::erase(m_bodies, &body);
    m_detector.BodiesChanged();
}

void Physics::ColliderChanged(const Collider& collider) {
    m_detector.Changed(collider);
}

void Physics::AfterFixedUpdate(World& world) {
    Step(world.Time().FixedDeltaTime());
}

void Physics::Step(float deltaTime) {
    // Bodies go first, so that detection works with the state this step leaves them in and not
    // with that of the step before.
    for (Rigidbody* body : m_bodies) body->Integrate(deltaTime, m_gravity);

    // Collected before anyone is told: handlers may add, remove and move colliders.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> began;
    for (const TriggerDetector::Pair& pair : m_detector.Detect(!m_bodies.empty())) {
        began.emplace_back(pair.first, pair.second);
    }
    for (const auto& [first, second] : began) {
        // Handlers of earlier pairs may have ended either collider; the pair is then dropped for
        // both sides.
        if (!IsLive(first) || !IsLive(second)) continue;
        Deliver(*first, *second);
        Deliver(*second, *first);
    }
}

bool Physics::Sees(const Collider& collider, std::uint32_t layerMask, QueryTriggerInteraction triggers) const {
    // The layer test comes before the trigger setting, so a mask of 0 sees nothing at all.
    if ((collider.GetGameObject().LayerBit() & layerMask) == 0) return false;
    if (!collider.IsTrigger()) return true;
    // Collide and UseGlobal are the only settings that can let a trigger through, the latter only
    // while m_queriesHitTriggers is on.
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && m_queriesHitTriggers);
}

std::optional<RaycastHit> Physics::Cast(const Vector3& origin, float radius, const Vector3& direction,
                                        float maxDistance, std::uint32_t layerMask,
                                        QueryTriggerInteraction triggers) const {
    Collider* nearest = nullptr;
    float nearestDistance = 0.0f;
    // The box a cast of finite length sweeps: shapes outside it cannot be hit, and
    // testing that is far cheaper than the exact cast.
    const float length = glm::length(direction);
    // An infinite distance times a zero component of the direction would give NaN, and a zero
    // direction cannot be divided by its length; in both cases the box is left out and each
    // visible shape gets the exact cast.
    const bool bounded = length > 0.0f && std::isfinite(maxDistance);
    const Vector3 reach = bounded ? direction / length * maxDistance : Vector3(0.0f);
    // The box spans both ends of the path, grown by the radius: origin (0, 0, 0), direction (0, 0,
    // 2), distance 10 and radius 1 give (-1, -1, -1) to (1, 1, 11). The direction's own length
    // does not matter.
    const Vector3 sweptMin = glm::min(origin, origin + reach) - Vector3(radius);
    const Vector3 sweptMax = glm::max(origin, origin + reach) + Vector3(radius);
    for (Collider* collider : m_colliders) {
        if (!Sees(*collider, layerMask, triggers)) continue;
        const auto outside = [&](const AxisAlignedBox& bounds) {
            return glm::any(glm::lessThan(bounds.Max(), sweptMin)) ||
                   glm::any(glm::greaterThan(bounds.Min(), sweptMax));
        };
        // Most of a stage stands still: the bounds the detector keeps are those of the
        // shape now, and a shape far away need not be made at all.
        AxisAlignedBox kept;
        if (bounded && m_detector.CurrentBounds(*collider, kept) && outside(kept)) continue;
        const Shape shape = collider->WorldShape();
        // Reached when the detector had no current bounds or they did not rule the shape out; this
        // checks the bounds of the shape just built.
        if (bounded && outside(BoundsOf(shape))) continue;
        const std::optional<float> distance = Engine::SphereCast(origin, radius, direction, maxDistance, shape);
        if (!distance) continue;
        // Equal distances go to the lower instance id, so the answer does not depend on the order
        // in which colliders were enabled.
        if (!nearest || *distance < nearestDistance ||
            (*distance == nearestDistance && collider->InstanceId() < nearest->InstanceId())) {
            nearest = collider;
            nearestDistance = *distance;
        }
    }
    if (!nearest) return std::nullopt;
    // For a sphere cast this point is the sphere's centre at the moment of the hit, not the place
    // where the surfaces touch; with radius 0 the two are the same.
    return RaycastHit{nearestDistance, origin + glm::normalize(direction) * nearestDistance, Ref<Collider>(nearest)};
}

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           std::uint32_t layerMask, QueryTriggerInteraction triggers) const {
    // A ray is a sphere of radius 0, so both casts share one set of filter and tie rules.
    return Cast(origin, 0.0f, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                              float maxDistance, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) const {
    return Cast(origin, radius, direction, maxDistance, layerMask, triggers);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                                  QueryTriggerInteraction triggers) const {
    std::vector<Collider*> found;
    // Held as a Shape so that the Overlaps overload for any pair picks the right test; a collider
    // that only touches the sphere is found too.
    const Shape probe = Sphere{center, radius};
    for (Collider* collider : m_colliders) {
        if (Sees(*collider, layerMask, triggers) && Overlaps(probe, collider->WorldShape())) found.push_back(collider);
    }
    // m_colliders follows the order of enabling; sorting by instance id gives callers an order
    // that does not depend on it.
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    return {found.begin(), found.end()};
}

}  // namespace Engine
