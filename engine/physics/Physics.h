#pragma once
// The physics of one world: its colliders and bodies, trigger detection on the fixed
// step, and ray and sphere casts.
//
// Each fixed step, right after FixedUpdate: bodies move (Rigidbody.h), then every pair
// of enabled colliders on active objects that overlaps now but did not at the last
// step, with at least one of them a trigger and not both on one object or one body,
// begins. Begun pairs are collected first, sorted by the colliders' instance ids
// (creation order) and then delivered: OnTriggerEnter(other collider) goes to every
// active, enabled component on the first collider's object (and on its body's object,
// when that is another one), then likewise on the second's. A pair is told once when
// its overlap starts, not again while it lasts; after the colliders part, or one is
// disabled or its object deactivated, meeting again begins a new pair.
//
// During delivery the world may change: objects created there take part from the next
// step; a component destroyed (or disabled) by an earlier handler is not called; a pair
// whose collider an earlier handler disabled, deactivated or destroyed is dropped.
//
// Casts see enabled colliders on active objects whose layer is in the mask, nearest
// first (ties: the older collider); see ShapeCast.h for distances.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerDetector.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/world/WorldSystem.h"

namespace Engine {

class Collider;
class Rigidbody;
class World;

class Physics final : public WorldSystem {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast".
    static constexpr std::uint32_t kDefaultRaycastLayers = ~LayerMask::Bit(2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The world's physics, made the first time it is asked for. Ask once before adding
    // other systems when their callbacks may enable the first collider.
    static Physics& Of(World& world);

    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                                      std::uint32_t layerMask = kDefaultRaycastLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                         float maxDistance = kInfinity, std::uint32_t layerMask = kDefaultRaycastLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // The colliders touching or inside the sphere, oldest first.
    std::vector<Ref<Collider>> OverlapSphere(
        const Vector3& center, float radius, std::uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    bool QueriesHitTriggers() const { return m_queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_queriesHitTriggers = hit; }
    const Vector3& Gravity() const { return m_gravity; }
    void SetGravity(const Vector3& gravity) { m_gravity = gravity; }

    // Colliders and bodies join when enabled and leave when disabled (their hooks).
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    // A collider's shape settings or trigger flag changed (its setters call this).
    void ColliderChanged(const Collider& collider);
    std::size_t ColliderCount() const { return m_colliders.size(); }
    // Pairs overlapping as of the last step.
    std::size_t OverlappingPairCount() const { return m_detector.OverlapCount(); }

    // One physics step of `deltaTime`: bodies, trigger detection, delivery.
    void Step(float deltaTime);
    void AfterFixedUpdate(World& world) override;

private:
    bool Sees(const Collider& collider, std::uint32_t layerMask, QueryTriggerInteraction triggers) const;
    std::optional<RaycastHit> Cast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                   std::uint32_t layerMask, QueryTriggerInteraction triggers) const;

    std::vector<Collider*> m_colliders;  // enabled, on active objects; creation order is not kept
    std::vector<Rigidbody*> m_bodies;
    TriggerDetector m_detector;
    Vector3 m_gravity{0.0f, -9.81f, 0.0f};
    bool m_queriesHitTriggers = true;
};

}  // namespace Engine
