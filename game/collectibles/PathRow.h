#pragma once
// Where a row of objects stands on a path: the shared geometry of the populators.

#include "engine/math/MathTypes.h"

namespace Engine {
class PathSpline;
}

namespace ZBGameplay {

struct PathRow {
    Engine::Vector3 position;  // on the path, world space
    Engine::Vector3 tangent;   // the path's local tangent, flattened (y = 0)
    Engine::Vector3 side;      // tangent x up: the left object goes this way

    Engine::Vector3 Left(float separation) const { return position + side * separation; }
    Engine::Vector3 Right(float separation) const { return position - side * separation; }
    // Facing back along the path (left objects) or forward (right ones).
    Engine::Quaternion FacingBack() const;
    Engine::Quaternion FacingForward() const;
};

// The row at `distance` along the path (clamped to its ends).
PathRow PathRowAt(const Engine::PathSpline& path, float distance);

}  // namespace ZBGameplay
