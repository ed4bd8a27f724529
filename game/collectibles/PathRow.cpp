#include "game/collectibles/PathRow.h"

#include <glm/geometric.hpp>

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
    row.tangent = glm::length(tangent) > kFlat ? glm::normalize(tangent) : Engine::Vector3(0.0f, 0.0f, 1.0f);
    row.side = glm::cross(row.tangent, Engine::Vec3::Up);
    row.position = path.GetPositionAtRelativePosition(relative, Engine::Space::World);
    return row;
}

}  // namespace ZBGameplay
