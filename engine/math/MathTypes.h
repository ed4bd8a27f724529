#pragma once
// The engine's value types for space and colour, on glm. Conventions: left-handed,
// y up, +z forward, +x right; angles in the API are degrees unless a name says
// otherwise. Colours are RGBA floats in [0, 1].

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // note glm's constructor order: Quaternion(w, x, y, z)
using Color = glm::vec4;       // r, g, b, a
using Matrix4 = glm::mat4;

namespace Vec3 {
inline const Vector3 Zero{0.0f, 0.0f, 0.0f};
inline const Vector3 One{1.0f, 1.0f, 1.0f};
inline const Vector3 Up{0.0f, 1.0f, 0.0f};
inline const Vector3 Down{0.0f, -1.0f, 0.0f};
inline const Vector3 Right{1.0f, 0.0f, 0.0f};
inline const Vector3 Left{-1.0f, 0.0f, 0.0f};
inline const Vector3 Forward{0.0f, 0.0f, 1.0f};
inline const Vector3 Back{0.0f, 0.0f, -1.0f};
}  // namespace Vec3

namespace Colors {
inline const Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline const Color Black{0.0f, 0.0f, 0.0f, 1.0f};
inline const Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
inline const Color Red{1.0f, 0.0f, 0.0f, 1.0f};
inline const Color Green{0.0f, 1.0f, 0.0f, 1.0f};
inline const Color Blue{0.0f, 0.0f, 1.0f, 1.0f};
}  // namespace Colors

inline Quaternion IdentityRotation() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace Engine
