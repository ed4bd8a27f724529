/*
 * Builds, reads back and blends rotations held as quaternions. Euler and LookRotation fall back on
 * AngleAxis and FromToRotation for their parts or special cases, and RotateTowards turns an angle
 * limit into a fraction for SlerpUnclamped. A quaternion and its negation are the same rotation,
 * so the blends and Angle must allow for either sign. Directions and axes are scaled to unit
 * length here, and those too short to scale give the identity.
 */
#include "engine/math/Rotation.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/MathUtils.h"

namespace Engine {
namespace {

float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input, so -450 becomes -90 and then 270.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a tiny negative number can land exactly on 360 after the addition.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Euler(float x, float y, float z) {
    return AngleAxis(y, Vec3::Up) * AngleAxis(x, Vec3::Right) * AngleAxis(z, Vec3::Forward);
}

Quaternion Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 EulerAngles(const Quaternion& rotation) {
    // R = Ry(b) * Rx(a) * Rz(c): R[1][2] = -sin(a), R[0][2] = sin(b)cos(a), R[2][2] = cos(b)cos(a),
    // R[1][0] = cos(a)sin(c), R[1][1] = cos(a)cos(c). glm indexes matrices [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can carry the entry slightly past 1, which asin would turn into NaN.
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    // Below about 89.7 degrees of pitch cos(a) is positive and cancels out of both atan2 calls.
    // Nearer the pole their arguments shrink towards zero and the angles would be mostly rounding
    // noise.
    if (std::fabs(sinPitch) < 0.99999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only yaw +- roll is defined; keep it all in the yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(glm::degrees(pitch)), WrapDegrees(glm::degrees(yaw)), WrapDegrees(glm::degrees(roll))};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const float length = glm::length(axis);
    if (length < 1e-12f) return IdentityRotation();
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float forwardLength = glm::length(forward);
    if (forwardLength < 1e-12f) return IdentityRotation();
    const Vector3 f = forward / forwardLength;
    Vector3 right = glm::cross(up, f);
    const float rightLength = glm::length(right);
    // `up` is zero or parallel to `forward`, so it can't fix the roll; any rotation that takes +z
    // onto f will do.
    if (rightLength < 1e-6f) return FromToRotation(Vec3::Forward, f);
    right /= rightLength;
    // Already of unit length, since f and right are perpendicular unit vectors.
    const Vector3 trueUp = glm::cross(f, right);
    const glm::mat3 basis(right, trueUp, f);  // columns: x, y, z axes
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (fromLength < 1e-12f || toLength < 1e-12f) return IdentityRotation();
    const Vector3 a = from / fromLength;
    const Vector3 b = to / toLength;
    const float cosine = glm::dot(a, b);
    if (cosine < -0.999999f) {
        // Opposite directions: turn half way round any axis perpendicular to a.
        Vector3 axis = glm::cross(Vec3::Right, a);
        // When a lies along the x axis the first cross product vanishes, and the y axis serves
        // instead.
        if (glm::length(axis) < 1e-6f) axis = glm::cross(Vec3::Up, a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const Vector3 axis = glm::cross(a, b);
    // For an angle θ, 1 + cos θ and sin θ are cos(θ/2) and sin(θ/2) times the same factor, so
    // normalising gives the half-angle form without trigonometry. At 90 degrees, (1, axis) becomes
    // (0.707, 0.707 * axis). The factor reaches zero at 180 degrees, hence the branch above.
    return glm::normalize(Quaternion(1.0f + cosine, axis.x, axis.y, axis.z));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = b;
    float cosine = glm::dot(a, b);
    if (cosine < 0.0f) {
        // A negative dot product means the long way round; negating one end keeps its rotation and
        // picks the shorter arc.
        end = -b;
        cosine = -cosine;
    }
    // Nearly equal ends make the sine below almost zero, so the division would lose precision; a
    // linear blend is practically the same here.
    if (cosine > 0.9995f) return LerpUnclamped(a, end, t);
    const float angle = std::acos(std::min(cosine, 1.0f));
    const float sine = std::sin(angle);
    const float wa = std::sin((1.0f - t) * angle) / sine;
    const float wb = std::sin(t * angle) / sine;
    return glm::normalize(a * wa + end * wb);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion end = glm::dot(a, b) < 0.0f ? -b : b;
    const Quaternion blended = a * (1.0f - t) + end * t;
    const float length = glm::length(blended);
    // Falls back to a when the blend has no length to divide by, as with zero quaternions.
    return length < 1e-12f ? a : blended / length;
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // The dot product of unit quaternions is the cosine of half the angle between the rotations:
    // 0.7071 means 45, doubled to 90 degrees. The absolute value makes q and -q count as equal.
    const float cosine = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(cosine));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= maxDegrees || angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. Targets within the limit were returned
    // above, so a positive limit keeps t below 1.
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

}  // namespace Engine
