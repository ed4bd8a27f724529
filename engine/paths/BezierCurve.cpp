/*
 * Evaluates one cubic segment from its four control points: position and derivative by the
 * Bernstein formulas, direction by normalising the derivative with two fallbacks, and an upper
 * bound on length from the control polygon. Everything is computed afresh on each call.
 */
#include "engine/paths/BezierCurve.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace Engine {
namespace {

// Compared with squared lengths, so vectors up to 1e-7 long count as zero.
constexpr float TINY_LENGTH_SQUARED = 1e-14f;

Vector3 NormalisedOrZero(const Vector3& v) {
    const float lengthSquared = glm::dot(v, v);
    return lengthSquared > TINY_LENGTH_SQUARED ? v / std::sqrt(lengthSquared) : Vector3(0.0f);
}

}  // namespace

BezierCurve BezierCurve::Between(const BezierControlPoint& from, const BezierControlPoint& to) {
    return {from.m_position, from.HandleOutPosition(), to.HandleInPosition(), to.m_position};
}

Vector3 BezierCurve::Evaluate(float u) const {
    const float v = 1.0f - u;
    return v * v * v * m_start + 3.0f * v * v * u * m_startHandle + 3.0f * v * u * u * m_endHandle + u * u * u * m_end;
}

Vector3 BezierCurve::Derivative(float u) const {
    const float v = 1.0f - u;
    return 3.0f * v * v * (m_startHandle - m_start) + 6.0f * v * u * (m_endHandle - m_startHandle) +
           3.0f * u * u * (m_end - m_endHandle);
}

Vector3 BezierCurve::Direction(float u) const {
    Vector3 direction = NormalisedOrZero(Derivative(u));
    if (direction != Vector3(0.0f)) return direction;
    // A zero handle at an end: the curve still leaves the end, towards the other handle.
    constexpr float STEP = 1e-3f;
    // Steps towards the middle from either half, so both samples stay within [0, 1]: u = 0
    // compares 0 with 0.001, u = 1 compares 0.999 with 1.
    direction = u < 0.5f ? NormalisedOrZero(Evaluate(u + STEP) - Evaluate(u))
                         : NormalisedOrZero(Evaluate(u) - Evaluate(u - STEP));
    if (direction != Vector3(0.0f)) return direction;
    return NormalisedOrZero(m_end - m_start);
}

float BezierCurve::PolygonLength() const {
    return glm::distance(m_start, m_startHandle) + glm::distance(m_startHandle, m_endHandle) +
           glm::distance(m_endHandle, m_end);
}

}  // namespace Engine
