/*
 * Derives a sample's sideways axis and facing from its unit, perpendicular tangent and up.
 */
#include "engine/paths/PathSample.h"

#include <glm/geometric.hpp>

#include "engine/math/Rotation.h"

namespace Engine {

Vector3 PathSample::Right() const {
    // Up (0, 1, 0) and tangent (0, 0, 1) give (1, 0, 0).
    return glm::cross(m_up, m_tangent);
}

Quaternion PathSample::Rotation() const {
    return LookRotation(m_tangent, m_up);
}

}  // namespace Engine
