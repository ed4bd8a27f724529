#include "engine/physics/ClosestPoint.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/physics/BoxEdges.h"

namespace Engine {
namespace {

constexpr float kDegenerate = 1e-12f;  // squared length below which a segment is a point

// Whether segment [p, q] passes through (or touches) the origin-centred box.
bool SegmentMeetsBox(const Vector3& p, const Vector3& q, const Vector3& halfExtents) {
    const Vector3 d = q - p;
    float enter = 0.0f;
    float exit = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (p[i] < -halfExtents[i] || p[i] > halfExtents[i]) return false;
            continue;
        }
        float t1 = (-halfExtents[i] - p[i]) / d[i];
        float t2 = (halfExtents[i] - p[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    return true;
}

}  // namespace

Vector3 ClosestPointOnSegment(const Vector3& point, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared <= kDegenerate) return a;
    const float t = std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + ab * t;
}

SegmentPair ClosestPointsOfSegments(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kDegenerate && e <= kDegenerate) {
        // Two points.
    } else if (a <= kDegenerate) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kDegenerate) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denominator = a * e - b * b;
            // Parallel segments: any s gives the same distance; take the start.
            s = denominator > 0.0f ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    SegmentPair pair{p1 + d1 * s, p2 + d2 * t, 0.0f};
    const Vector3 gap = pair.onFirst - pair.onSecond;
    pair.distanceSquared = glm::dot(gap, gap);
    return pair;
}

float DistanceSquaredToBox(const Vector3& point, const Vector3& halfExtents) {
    const Vector3 outside = glm::max(glm::abs(point) - halfExtents, Vector3(0.0f));
    return glm::dot(outside, outside);
}

float SegmentDistanceSquaredToBox(const Vector3& p, const Vector3& q, const Vector3& halfExtents) {
    if (SegmentMeetsBox(p, q, halfExtents)) return 0.0f;
    // Apart, the nearest pair joins an end of the segment to the box, or the segment to
    // one of the box's twelve edges (a face-parallel segment reaches its face at an edge
    // or at an end).
    float best = std::min(DistanceSquaredToBox(p, halfExtents), DistanceSquaredToBox(q, halfExtents));
    ForEachBoxEdge(halfExtents, [&](const Vector3& from, const Vector3& to) {
        best = std::min(best, ClosestPointsOfSegments(p, q, from, to).distanceSquared);
    });
    return best;
}

}  // namespace Engine
