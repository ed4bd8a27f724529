#pragma once
// Closest-point and distance queries the overlap tests and casts are built from.

#include "engine/math/MathTypes.h"

namespace Engine {

// The point of segment [a, b] nearest to `point`; a degenerate segment answers a.
Vector3 ClosestPointOnSegment(const Vector3& point, const Vector3& a, const Vector3& b);

struct SegmentPair {
    Vector3 onFirst;
    Vector3 onSecond;
    float distanceSquared;
};
// The nearest points of segments [p1, q1] and [p2, q2] (either may be degenerate).
SegmentPair ClosestPointsOfSegments(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2);

// Squared distance from a point to a box centred on the origin, 0 inside it.
float DistanceSquaredToBox(const Vector3& point, const Vector3& halfExtents);

// Squared distance from segment [p, q] to a box centred on the origin, 0 when they meet.
float SegmentDistanceSquaredToBox(const Vector3& p, const Vector3& q, const Vector3& halfExtents);

}  // namespace Engine
