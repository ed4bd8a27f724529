#pragma once
// A cubic Bezier segment between two control points.

#include "engine/math/MathTypes.h"
#include "engine/paths/BezierControlPoint.h"

namespace Engine {

struct BezierCurve {
    Vector3 m_start{0.0f};
    Vector3 m_startHandle{0.0f};
    Vector3 m_endHandle{0.0f};
    Vector3 m_end{0.0f};

    // The segment leaving `from` through its out-handle and arriving at `to` through its in-handle.
    static BezierCurve Between(const BezierControlPoint& from, const BezierControlPoint& to);

    // u in [0, 1] along the curve's own parameter (not evenly spaced in distance).
    Vector3 Evaluate(float u) const;
    Vector3 Derivative(float u) const;
    // The unit direction of travel at u. Where the derivative vanishes (a zero-length
    // handle at an end) the direction is taken from the nearby curve, then from the chord;
    // zero only for a curve that is a single point.
    Vector3 Direction(float u) const;
    // Length of the control polygon: never shorter than the curve.
    float PolygonLength() const;
};

}  // namespace Engine
