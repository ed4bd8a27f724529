/*
 * Computes world-axis bounds with one overload per shape kind, and the variant overload picks
 * among them.
 */
#include "engine/physics/Shapes.h"

#include <glm/common.hpp>
#include <glm/mat3x3.hpp>

namespace Engine {

AxisAlignedBox BoundsOf(const Sphere& sphere) {
    return {sphere.center, Vector3(sphere.radius)};
}

AxisAlignedBox BoundsOf(const AxisAlignedBox& box) {
    return box;
}

AxisAlignedBox BoundsOf(const OrientedBox& box) {
    const glm::mat3 axes = glm::mat3_cast(box.rotation);
    // Each world half extent is the sum of the box axes' reach along that world axis.
    Vector3 reach(0.0f);
    // Half extents (2, 1, 1) turned 45 degrees about Z reach 0.707 * 2 + 0.707 * 1 = 2.12 along X.
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(axes[axis]) * box.halfExtents[axis];
    return {box.center, reach};
}

AxisAlignedBox BoundsOf(const Capsule& capsule) {
    const Vector3 radius(capsule.radius);
    return AxisAlignedBox::FromMinMax(glm::min(capsule.pointA, capsule.pointB) - radius,
                                      glm::max(capsule.pointA, capsule.pointB) + radius);
}

AxisAlignedBox BoundsOf(const Shape& shape) {
    // Each alternative needs its own overload: without one it would convert back to Shape and
    // recurse endlessly.
    return std::visit([](const auto& s) { return BoundsOf(s); }, shape);
}

}  // namespace Engine
