#pragma once
// Where a row of objects stands on a path: the shared geometry of the populators.

#include <string_view>

#include "engine/content/TemplateRef.h"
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

// Middle rows stand every `spacing` along a path; a spacing that would put more rows
// than this on one path (a typo of 0.001 for 10, say) places none and is logged.
inline constexpr int MAX_MIDDLE_ROWS = 1000;
// Whether middle rows are placed at all: a positive spacing that gives at most
// MAX_MIDDLE_ROWS rows on a path of `length`; `owner` names the populator in the log.
bool MiddleRowsFit(float length, float spacing, std::string_view owner);

// Separations closer to zero than this put a single object on the path itself.
inline constexpr float ROW_SEPARATION_EPSILON = 1e-5f;

// Lays one row out at `distance`: place(left, position, rotation) to the left of the
// path facing back and, unless the separation is about zero, place(right, ...) to the
// right facing forward.
template <typename Place>
void PlaceRow(const Engine::PathSpline& path, const Engine::TemplateRef& left, const Engine::TemplateRef& right,
              float distance, float separation, Place&& place) {
    const PathRow row = PathRowAt(path, distance);
    place(left, row.Left(separation), row.FacingBack());
    if (separation > ROW_SEPARATION_EPSILON || separation < -ROW_SEPARATION_EPSILON) {
        place(right, row.Right(separation), row.FacingForward());
    }
}

}  // namespace ZBGameplay
