#pragma once
// Collision shapes in world space. Colliders produce these from their transform each
// step; the overlap and cast functions work on them alone.

#include <variant>

#include "engine/math/MathTypes.h"

namespace Engine {

struct Sphere {
    Vector3 center{0.0f, 0.0f, 0.0f};
    float radius = 0.5f;
};

// A box whose faces are parallel to the world axes.
struct AxisAlignedBox {
    Vector3 center{0.0f, 0.0f, 0.0f};
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};

    Vector3 Min() const { return center - halfExtents; }
    Vector3 Max() const { return center + halfExtents; }
    static AxisAlignedBox FromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
};

// A box turned by `rotation` about its centre; halfExtents are along its own axes.
struct OrientedBox {
    Vector3 center{0.0f, 0.0f, 0.0f};
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Every point within `radius` of the segment from pointA to pointB (the centres of
// the two end caps). A zero-length segment is a sphere.
struct Capsule {
    Vector3 pointA{0.0f, -0.5f, 0.0f};
    Vector3 pointB{0.0f, 0.5f, 0.0f};
    float radius = 0.5f;
};

using Shape = std::variant<Sphere, AxisAlignedBox, OrientedBox, Capsule>;

// The smallest world-axis box around the shape.
AxisAlignedBox BoundsOf(const Sphere& sphere);
AxisAlignedBox BoundsOf(const AxisAlignedBox& box);
AxisAlignedBox BoundsOf(const OrientedBox& box);
AxisAlignedBox BoundsOf(const Capsule& capsule);
AxisAlignedBox BoundsOf(const Shape& shape);

}  // namespace Engine
