#pragma once
// Draws a flat ribbon along a path, lying on the path's surface (sideways level,
// across the path's heading): `m_width` wide, in `m_color`, with an optional stripe
// `m_edgeWidth` wide in `m_edgeColor` along each border (inside the width). Content
// attaches it where a path should be seen (a road, a track, a river); a path without
// one is not drawn.
//
// The path is `m_path`, or the PathSpline on the ribbon's own object when that is
// empty. Drawn when the ribbon and its path are both enabled on active objects.
//
// Content:
//   {"type": "PathRibbonRenderer", "m_path": {"ref": 3, "component": "PathSpline"},
//    "m_width": 9.2, "m_color": "#EDD9BD", "m_edgeWidth": 0.45, "m_edgeColor": "#DB7361"}

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class PathSpline;

class PathRibbonRenderer : public Component {
public:
    // The path drawn: m_path, else the object's own PathSpline, else null.
    PathSpline* Path() const;
    void SetPath(PathSpline* path);

    // The whole width across the path; negative, infinite or not a number reads as 0.
    float Width() const;
    void SetWidth(float width) { m_width = width; }
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    // Each border stripe's width, at most half the width; 0: no stripes.
    float EdgeWidth() const;
    void SetEdgeWidth(float width) { m_edgeWidth = width; }
    const Color& EdgeColor() const { return m_edgeColor; }
    void SetEdgeColor(const Color& color) { m_edgeColor = color; }

    // Drawn at all: enabled on an active object, with a path that is too, and a width.
    bool Visible() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterRenderTypes();

    Ref<PathSpline> m_path;
    float m_width = 1.0f;
    Color m_color = Colors::White;
    float m_edgeWidth = 0.0f;
    Color m_edgeColor = Colors::White;
};

}  // namespace Engine
