#pragma once
// A place on a path: where it is, which way the path runs there and which way is up.

#include "engine/math/MathTypes.h"

namespace Engine {

struct PathSample {
    Vector3 m_position{0.0f};
    Vector3 m_tangent{0.0f, 0.0f, 1.0f};  // unit, in the direction of increasing relative position
    Vector3 m_up{0.0f, 1.0f, 0.0f};       // unit, perpendicular to the tangent

    // The path's right: the side a positive sideways offset goes to.
    Vector3 Right() const;
    // Facing along the tangent with the path's up.
    Quaternion Rotation() const;
};

}  // namespace Engine
