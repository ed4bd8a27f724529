/*
 * Stateless helpers: the blends share a + (b - a) * t, and the limited ones put t through Clamp01
 * first. Checks ahead of the divisions catch equal ends, coinciding points and zero vectors.
 */
#include "engine/math/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Engine {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float Clamp(float value, float min, float max) {
    // Unlike std::clamp, this is defined for min > max: min is tested first, so Clamp(5, 10, 0)
    // gives 10.
    return value < min ? min : (value > max ? max : value);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
Color Lerp(const Color& a, const Color& b, float t) {
    return a + (b - a) * Clamp01(t);
}
Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    // A falling range works too: a = 10, b = 0, value = 7.5 gives -2.5 / -10 = 0.25.
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself makes repeated calls end exactly on it: from 2 towards 10 by 3 gives
    // 5, 8, then 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDistanceDelta;
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

bool Approximately(float a, float b) {
    // Relative above magnitude 1, a fixed 1e-6 below it: near 1000 the tolerance is 0.001.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

}  // namespace Engine
