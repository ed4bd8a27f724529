#include "engine/physics/Overlap.h"

#include <cmath>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <type_traits>

#include "engine/physics/ClosestPoint.h"

// Design notes. Spheres and capsules reduce to point and segment distances against
// the other shape grown by nothing; boxes are tested in the oriented box's own frame.
// Box against box is the separating-axis test over the 3 + 3 face normals and the 9
// edge cross products; a small epsilon on the rotation terms keeps nearly parallel
// edges (whose cross product is almost zero) from declaring a false separation.

namespace Engine {
namespace {

Vector3 ToLocal(const OrientedBox& box, const Vector3& point) {
    return glm::conjugate(box.rotation) * (point - box.center);
}

OrientedBox AsOriented(const AxisAlignedBox& box) {
    return {box.center, box.halfExtents, IdentityRotation()};
}

// The position of a shape type in the Shape variant.
template <typename T, std::size_t I = 0>
constexpr std::size_t VariantIndex() {
    if constexpr (std::is_same_v<std::remove_cvref_t<T>, std::variant_alternative_t<I, Shape>>) {
        return I;
    } else {
        return VariantIndex<T, I + 1>();
    }
}

}  // namespace

bool Overlaps(const Sphere& a, const Sphere& b) {
    const Vector3 gap = b.center - a.center;
    const float reach = a.radius + b.radius;
    return glm::dot(gap, gap) <= reach * reach;
}

bool Overlaps(const Sphere& a, const AxisAlignedBox& b) {
    return DistanceSquaredToBox(a.center - b.center, b.halfExtents) <= a.radius * a.radius;
}

bool Overlaps(const Sphere& a, const OrientedBox& b) {
    return DistanceSquaredToBox(ToLocal(b, a.center), b.halfExtents) <= a.radius * a.radius;
}

bool Overlaps(const Sphere& a, const Capsule& b) {
    const Vector3 gap = a.center - ClosestPointOnSegment(a.center, b.pointA, b.pointB);
    const float reach = a.radius + b.radius;
    return glm::dot(gap, gap) <= reach * reach;
}

bool Overlaps(const AxisAlignedBox& a, const AxisAlignedBox& b) {
    const Vector3 gap = glm::abs(b.center - a.center);
    const Vector3 reach = a.halfExtents + b.halfExtents;
    return gap.x <= reach.x && gap.y <= reach.y && gap.z <= reach.z;
}

bool Overlaps(const AxisAlignedBox& a, const OrientedBox& b) {
    return Overlaps(AsOriented(a), b);
}

bool Overlaps(const AxisAlignedBox& a, const Capsule& b) {
    return SegmentDistanceSquaredToBox(b.pointA - a.center, b.pointB - a.center, a.halfExtents) <= b.radius * b.radius;
}

bool Overlaps(const OrientedBox& a, const OrientedBox& b) {
    constexpr float kParallel = 1e-6f;
    const glm::mat3 axesA = glm::mat3_cast(a.rotation);
    const glm::mat3 axesB = glm::mat3_cast(b.rotation);
    const Vector3& ea = a.halfExtents;
    const Vector3& eb = b.halfExtents;

    // r[i][j]: B's axis j in A's frame; t: B's centre in A's frame.
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(axesA[i], axesB[j]);
            absR[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    }
    const Vector3 offset = b.center - a.center;
    const float t[3] = {glm::dot(offset, axesA[0]), glm::dot(offset, axesA[1]), glm::dot(offset, axesA[2])};

    for (int i = 0; i < 3; ++i) {  // A's face normals
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {  // B's face normals
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float distance = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(distance) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {  // A's edge i crossed with B's edge j
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(distance) > ra + rb) return false;
        }
    }
    return true;
}

bool Overlaps(const OrientedBox& a, const Capsule& b) {
    return SegmentDistanceSquaredToBox(ToLocal(a, b.pointA), ToLocal(a, b.pointB), a.halfExtents) <=
           b.radius * b.radius;
}

bool Overlaps(const Capsule& a, const Capsule& b) {
    const float reach = a.radius + b.radius;
    return ClosestPointsOfSegments(a.pointA, a.pointB, b.pointA, b.pointB).distanceSquared <= reach * reach;
}

bool Overlaps(const Shape& a, const Shape& b) {
    // The typed overloads take their shapes in variant order, so each call below is an
    // exact match (never the Shape overload again through a conversion).
    return std::visit(
        [](const auto& first, const auto& second) -> bool {
            if constexpr (VariantIndex<decltype(first)>() <= VariantIndex<decltype(second)>()) {
                return Overlaps(first, second);
            } else {
                return Overlaps(second, first);
            }
        },
        a, b);
}

}  // namespace Engine
