#pragma once
// What a ray or sphere cast found.

#include "engine/math/MathTypes.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Collider;

struct RaycastHit {
    // Along the cast's direction, in world units; 0 when it started touching.
    float distance = 0.0f;
    // Where the ray (for a sphere cast: the sphere's centre) is at the hit.
    Vector3 point{0.0f, 0.0f, 0.0f};
    Ref<Collider> collider;
};

// Whether a cast or overlap query sees trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  // as Physics::QueriesHitTriggers() says (true unless switched off)
    Ignore,
    Collide,
};

}  // namespace Engine
