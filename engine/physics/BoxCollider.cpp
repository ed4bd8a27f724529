/*
 * Turns a box size kept in local units into a world-space shape for the overlap and cast tests,
 * and keeps its sides from being negative both when set from code and on waking.
 */
#include "engine/physics/BoxCollider.h"

#include <cassert>
#include <cmath>
#include <glm/common.hpp>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void BoxCollider::SetSize(const Vector3& size) {
    assert(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f && "BoxCollider::SetSize: sizes must not be negative");
    m_size = glm::abs(size);
    ShapeChanged();
}

Shape BoxCollider::WorldShape() const {
    const Transform& transform = GetTransform();
    const Vector3 center = transform.TransformPoint(Center());
    // The absolute value lets a mirrored object work: size (1, 2, 1) under scale (-2, 1, 1) gives
    // half extents (1, 1, 0.5).
    const Vector3 halfExtents = glm::abs(m_size * transform.LossyScale()) * 0.5f;
    const Quaternion rotation = transform.Rotation();
    // Unturned boxes (most of a stage) take the cheaper axis-aligned tests.
    const bool unturned = rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f;
    if (unturned) return AxisAlignedBox{center, halfExtents};
    return OrientedBox{center, halfExtents, rotation};
}

void BoxCollider::Awake() {
    // A negated test, because a NaN side fails every comparison and so lands here too.
    if (!(m_size.x >= 0.0f && m_size.y >= 0.0f && m_size.z >= 0.0f)) {
        Log::Error("Physics", "BoxCollider on '" + Name() + "': m_size (" + std::to_string(m_size.x) + ", " +
                                  std::to_string(m_size.y) + ", " + std::to_string(m_size.z) +
                                  ") has a negative or invalid side; using its length");
        m_size = glm::abs(m_size);
        for (int axis = 0; axis < 3; ++axis) {
            // glm::abs leaves NaN as it is, so such a side becomes 0.
            if (std::isnan(m_size[axis])) m_size[axis] = 0.0f;
        }
    }
}

}  // namespace Engine
