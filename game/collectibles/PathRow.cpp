/*
 * Turns a distance along a path into a level frame that a row of objects can be placed in, and
 * decides whether a spacing is usable at all. The frame ignores slope, so objects stand upright on
 * a climbing path.
 */
#include "game/collectibles/PathRow.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/paths/PathSpline.h"

namespace ZBGameplay {
namespace {

constexpr float kFlat = 1e-6f;

Engine::Quaternion Facing(const Engine::Vector3& direction) {
    if (glm::length(direction) < kFlat) return Engine::IdentityRotation();
    return Engine::LookRotation(direction, Engine::Vec3::Up);
}

}  // namespace

Engine::Quaternion PathRow::FacingBack() const {
    return Facing(-tangent);
}
Engine::Quaternion PathRow::FacingForward() const {
    return Facing(tangent);
}

PathRow PathRowAt(const Engine::PathSpline& path, float distance) {
    const float relative = path.DistanceToRelativePosition(distance);
    Engine::Vector3 tangent = path.GetTangentAtRelativePosition(relative, Engine::Space::Self);
    tangent.y = 0.0f;
    PathRow row{};
    // A vertical or zero tangent has no length left once flattened, so +z stands in rather than
    // dividing by zero.
    row.tangent = glm::length(tangent) > kFlat ? glm::normalize(tangent) : Engine::Vector3(0.0f, 0.0f, 1.0f);
    // For a tangent of (0, 0, 1) this gives (-1, 0, 0).
    row.side = glm::cross(row.tangent, Engine::Vec3::Up);
    row.position = path.GetPositionAtRelativePosition(relative, Engine::Space::World);
    return row;
}

bool MiddleRowsFit(float length, float spacing, std::string_view owner) {
    // Negated so that a NaN spacing is refused as well.
    if (!(spacing > 0.0f)) return false;  // no spacing: no middle rows
    const double rows = static_cast<double>(length) / static_cast<double>(spacing);
    // The row at the very end is not placed, hence the extra one: length 1001 at spacing 1 gives
    // exactly 1000 rows.
    if (rows <= MAX_MIDDLE_ROWS + 1.0) return true;
    Engine::Log::Error("SplinePopulator", fmt::format("\"{}\": m_spacing {} would put about {:.0f} rows on a path of "
                                                      "length {} (at most {}) - no middle rows are placed",
                                                      owner, spacing, rows, length, MAX_MIDDLE_ROWS));
    return false;
}

}  // namespace ZBGameplay
