#pragma once
// Rotations as unit quaternions. Euler angles are degrees applied about z, then x,
// then y (so Euler(x, y, z) = yaw(y) * pitch(x) * roll(z)), as an editor shows them.

#include "engine/math/MathTypes.h"

namespace Engine {

Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
// Each angle in [0, 360). At a pitch of +-90 degrees the roll is folded into the yaw.
Vector3 EulerAngles(const Quaternion& rotation);

Quaternion AngleAxis(float degrees, const Vector3& axis);
// A rotation whose +z looks along `forward` and whose +y is as close to `up` as
// possible. Identity for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::Up);
// The shortest rotation taking direction `from` onto direction `to`.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

// Spherical blend along the shorter arc; the plain form limits t to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Normalised linear blend along the shorter arc; the plain form limits t to [0, 1].
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);

// The angle in degrees of the rotation that takes a to b, in [0, 180].
float Angle(const Quaternion& a, const Quaternion& b);
// Rotates `from` towards `to` by at most `maxDegrees`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

}  // namespace Engine
