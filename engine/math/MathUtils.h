#pragma once
// Scalar and vector helpers the gameplay code leans on. Angles are degrees.

#include "engine/math/MathTypes.h"

namespace Engine {

float Clamp01(float value);
float Clamp(float value, float min, float max);

// a + (b - a) * t with t limited to [0, 1]; the Unclamped forms extrapolate.
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Color Lerp(const Color& a, const Color& b, float t);
Color LerpUnclamped(const Color& a, const Color& b, float t);

// Where `value` lies between a and b, limited to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);

// Moves `current` towards `target` by at most `maxDelta`, never past it.
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);

// The unsigned angle between two directions in degrees, in [0, 180]; 0 when either is zero.
float Angle(const Vector3& from, const Vector3& to);

// True when a and b differ by less than a small relative tolerance.
bool Approximately(float a, float b);

}  // namespace Engine
