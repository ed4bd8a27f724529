#pragma once
// Draws a polyline through its points as a flat ribbon facing the camera, `width`
// wide (blending to `endWidth` along the line when that is set), in one colour.
// Points are in world space, or in the object's space without m_useWorldSpace.
//
// Content:
//   {"type": "LineRenderer", "m_positions": [[0, 0, 0], [0, 0, 5]], "m_width": 0.1,
//    "m_endWidth": -1, "m_color": "#FFFFFF", "m_loop": false, "m_useWorldSpace": true}

#include <cstddef>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"

namespace Engine {

class LineRenderer : public Component {
public:
    std::size_t PositionCount() const { return m_positions.size(); }
    // Resizes the list; new points are at the origin.
    void SetPositionCount(std::size_t count) { m_positions.resize(count, Vector3(0.0f)); }
    const std::vector<Vector3>& GetPositions() const { return m_positions; }
    void SetPositions(std::vector<Vector3> positions) { m_positions = std::move(positions); }
    // Out of range is a programming error (asserted); reads answer the origin then.
    Vector3 GetPosition(std::size_t index) const;
    void SetPosition(std::size_t index, const Vector3& position);
    // The points in world space.
    std::vector<Vector3> WorldPositions() const;

    float Width() const { return m_width; }
    void SetWidth(float width) { m_width = width; }
    // The width at the last point; negative means the same as Width().
    float EndWidth() const { return m_endWidth < 0.0f ? m_width : m_endWidth; }
    void SetEndWidth(float width) { m_endWidth = width; }
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool UseWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool worldSpace) { m_useWorldSpace = worldSpace; }

    // Drawn at all: enabled on an active object, with at least two points.
    bool Visible() const { return IsActiveAndEnabled() && m_positions.size() >= 2; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterRenderTypes();

    std::vector<Vector3> m_positions;
    float m_width = 0.1f;
    float m_endWidth = -1.0f;
    Color m_color = Colors::White;
    bool m_loop = false;
    bool m_useWorldSpace = true;
};

}  // namespace Engine
