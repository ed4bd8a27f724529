/*
 * Holds a line's points, hands them out in world space and keeps the component listed in its
 * world's RenderWorld while enabled.
 */
#include "engine/render/LineRenderer.h"

#include <cassert>

#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"

namespace Engine {

Vector3 LineRenderer::GetPosition(std::size_t index) const {
    assert(index < m_positions.size() && "LineRenderer::GetPosition: index past the points");
    // Where assert is compiled out, a bad index reads as the origin here, and SetPosition ignores
    // it.
    return index < m_positions.size() ? m_positions[index] : Vector3(0.0f);
}

void LineRenderer::SetPosition(std::size_t index, const Vector3& position) {
    assert(index < m_positions.size() && "LineRenderer::SetPosition: index past the points");
    if (index < m_positions.size()) m_positions[index] = position;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    // World-space points are returned as stored, so moving the object does not move the line.
    if (m_useWorldSpace) return m_positions;
    std::vector<Vector3> world;
    world.reserve(m_positions.size());
    const Transform& transform = GetTransform();
    for (const Vector3& point : m_positions) world.push_back(transform.TransformPoint(point));
    return world;
}

void LineRenderer::OnEnable() {
    RenderWorld::Of(GetWorld()).Add(*this);
}

void LineRenderer::OnDisable() {
    RenderWorld::Of(GetWorld()).Remove(*this);
}

}  // namespace Engine
