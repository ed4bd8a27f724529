/*
 * Builds a world-space capsule, a segment with a radius, from a height, a radius and a local axis,
 * and replaces unusable stored values on waking.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void CapsuleCollider::SetRadius(float radius) {
    assert(radius >= 0.0f && "CapsuleCollider::SetRadius: the radius must not be negative");
    m_radius = std::max(radius, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    assert(height >= 0.0f && "CapsuleCollider::SetHeight: the height must not be negative");
    m_height = std::max(height, 0.0f);
    ShapeChanged();
}

Shape CapsuleCollider::WorldShape() const {
    const Transform& transform = GetTransform();
    const int axis = static_cast<int>(m_direction);
    const Vector3 scale = glm::abs(transform.LossyScale());
    // The two axes across the capsule; the larger scale wins because the cross-section has to stay
    // round.
    const float radius = m_radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    // The height includes both caps, so the radius comes off each half: height 2 and radius 0.5
    // along Y under scale (1, 3, 2) give radius 1 and half segment 2, 6 end to end. At 0 both ends
    // meet and leave a sphere.
    const float halfSegment = std::max(m_height * scale[axis] * 0.5f - radius, 0.0f);

    Vector3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    const Vector3 center = transform.TransformPoint(Center());
    const Vector3 along = transform.TransformDirection(localAxis) * halfSegment;
    return Capsule{center - along, center + along, radius};
}

void CapsuleCollider::Awake() {
    const std::string where = "CapsuleCollider on '" + Name() + "': ";
    if (!(m_radius >= 0.0f)) {
        Log::Error("Physics", where + "m_radius " + std::to_string(m_radius) + " is not a size; using 0");
        m_radius = 0.0f;
    }
    if (!(m_height >= 0.0f)) {
        Log::Error("Physics", where + "m_height " + std::to_string(m_height) + " is not a size; using 0");
        m_height = 0.0f;
    }
    const int axis = static_cast<int>(m_direction);
    // WorldShape indexes vectors with this value, so one outside 0 to 2 would reach past their
    // components.
    if (axis < 0 || axis > 2) {
        Log::Error("Physics", where + "m_direction " + std::to_string(axis) + " is not X (0), Y (1) or Z (2); using Y");
        m_direction = CapsuleDirection::Y;
    }
}

}  // namespace Engine
