#include "engine/physics/ShapeCast.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/physics/BoxEdges.h"
#include "engine/physics/ClosestPoint.h"

// Design notes. Every cast is a ray cast against a grown shape: a sphere of radius R
// swept against a sphere or capsule is a ray against the same shape with R added to
// its radius. Swept against a box it is a ray against the box rounded by R, which is
// exactly the union of the box stretched by R along each axis in turn and the twelve
// edges as capsules of radius R; the nearest hit of the parts is the hit. Boxes are
// handled in their own frame, where they are centred and axis-aligned.

namespace Engine {
namespace {

using Hit = std::optional<float>;

Hit Nearest(Hit a, Hit b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

Hit RaySphere(const Vector3& origin, const Vector3& direction, const Vector3& center, float radius) {
    const Vector3 m = origin - center;
    const float c = glm::dot(m, m) - radius * radius;
    if (c <= 0.0f) return 0.0f;
    const float b = glm::dot(m, direction);
    if (b > 0.0f) return std::nullopt;  // outside and moving away
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return std::nullopt;
    return std::max(0.0f, -b - std::sqrt(discriminant));
}

// A box centred on the origin, in its own frame.
Hit RayBox(const Vector3& origin, const Vector3& direction, const Vector3& halfExtents) {
    float enter = 0.0f;
    float exit = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(direction[i]) < 1e-12f) {
            if (origin[i] < -halfExtents[i] || origin[i] > halfExtents[i]) return std::nullopt;
            continue;
        }
        const float inverse = 1.0f / direction[i];
        float t1 = (-halfExtents[i] - origin[i]) * inverse;
        float t2 = (halfExtents[i] - origin[i]) * inverse;
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) return std::nullopt;
    }
    return enter;
}

Hit RayCapsule(const Vector3& origin, const Vector3& direction, const Vector3& a, const Vector3& b, float radius) {
    const Vector3 nearest = ClosestPointOnSegment(origin, a, b);
    if (glm::dot(origin - nearest, origin - nearest) <= radius * radius) return 0.0f;

    Hit hit = Nearest(RaySphere(origin, direction, a, radius), RaySphere(origin, direction, b, radius));
    const Vector3 axis = b - a;
    const float axisSquared = glm::dot(axis, axis);
    if (axisSquared <= 1e-12f) return hit;

    // The side of the cylinder between the caps: solve |m + t d| = r across the axis.
    const Vector3 m = origin - a;
    const Vector3 mAcross = m - axis * (glm::dot(m, axis) / axisSquared);
    const Vector3 dAcross = direction - axis * (glm::dot(direction, axis) / axisSquared);
    const float qa = glm::dot(dAcross, dAcross);
    if (qa <= 1e-12f) return hit;  // along the axis: only the caps can be met
    const float qb = glm::dot(mAcross, dAcross);
    const float qc = glm::dot(mAcross, mAcross) - radius * radius;
    const float discriminant = qb * qb - qa * qc;
    if (discriminant < 0.0f) return hit;
    const float t = (-qb - std::sqrt(discriminant)) / qa;
    if (t < 0.0f) return hit;
    const float along = glm::dot(m + direction * t, axis) / axisSquared;
    if (along >= 0.0f && along <= 1.0f) hit = Nearest(hit, t);
    return hit;
}

// A box centred on the origin, in its own frame, rounded by `radius`.
Hit RayRoundedBox(const Vector3& origin, const Vector3& direction, const Vector3& halfExtents, float radius) {
    if (radius <= 0.0f) return RayBox(origin, direction, halfExtents);
    if (!RayBox(origin, direction, halfExtents + Vector3(radius))) return std::nullopt;

    Hit hit;
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 stretched = halfExtents;
        stretched[axis] += radius;
        hit = Nearest(hit, RayBox(origin, direction, stretched));
    }
    ForEachBoxEdge(halfExtents, [&](const Vector3& from, const Vector3& to) {
        hit = Nearest(hit, RayCapsule(origin, direction, from, to, radius));
    });
    return hit;
}

Hit Cast(const Vector3& origin, const Vector3& direction, float radius, const Sphere& sphere) {
    return RaySphere(origin, direction, sphere.center, sphere.radius + radius);
}

Hit Cast(const Vector3& origin, const Vector3& direction, float radius, const AxisAlignedBox& box) {
    return RayRoundedBox(origin - box.center, direction, box.halfExtents, radius);
}

Hit Cast(const Vector3& origin, const Vector3& direction, float radius, const OrientedBox& box) {
    const Quaternion toLocal = glm::conjugate(box.rotation);
    return RayRoundedBox(toLocal * (origin - box.center), toLocal * direction, box.halfExtents, radius);
}

Hit Cast(const Vector3& origin, const Vector3& direction, float radius, const Capsule& capsule) {
    return RayCapsule(origin, direction, capsule.pointA, capsule.pointB, capsule.radius + radius);
}

}  // namespace

std::optional<float> SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                const Shape& shape) {
    assert(radius >= 0.0f && "SphereCast: the radius must not be negative");
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance >= 0.0f)) return std::nullopt;
    const Vector3 unit = direction / length;
    const Hit hit = std::visit([&](const auto& s) { return Cast(origin, unit, std::max(radius, 0.0f), s); }, shape);
    if (hit && *hit <= maxDistance) return hit;
    return std::nullopt;
}

std::optional<float> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, const Shape& shape) {
    return SphereCast(origin, 0.0f, direction, maxDistance, shape);
}

}  // namespace Engine
