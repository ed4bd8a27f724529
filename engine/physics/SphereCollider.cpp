/*
 * Turns a local centre and radius into a world-space Sphere, and replaces a negative radius with 0
 * whether set in code or authored.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void SphereCollider::SetRadius(float radius) {
    assert(radius >= 0.0f && "SphereCollider::SetRadius: the radius must not be negative");
    m_radius = std::max(radius, 0.0f);
    ShapeChanged();
}

Shape SphereCollider::WorldShape() const {
    const Transform& transform = GetTransform();
    const Vector3 scale = glm::abs(transform.LossyScale());
    // Scale (-2, 1, 3) with radius 0.5 gives 1.5; without the absolute values, a mirrored axis
    // could not count as the largest.
    return Sphere{transform.TransformPoint(Center()), m_radius * std::max({scale.x, scale.y, scale.z})};
}

void SphereCollider::Awake() {
    // Also true for NaN.
    if (!(m_radius >= 0.0f)) {
        Log::Error("Physics", "SphereCollider on '" + Name() + "': m_radius " + std::to_string(m_radius) +
                                  " is not a size; using 0");
        m_radius = 0.0f;
    }
}

}  // namespace Engine
