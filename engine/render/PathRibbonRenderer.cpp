/*
 * Supplies the cleaned-up path, widths and visibility of a ribbon, and lists it in its RenderWorld
 * while enabled. Stored widths stay as set and are corrected on each read.
 */
#include "engine/render/PathRibbonRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/paths/PathSpline.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"

namespace Engine {

PathSpline* PathRibbonRenderer::Path() const {
    if (PathSpline* path = m_path.Get()) return path;
    return GetComponent<PathSpline>();
}

void PathRibbonRenderer::SetPath(PathSpline* path) {
    m_path = Ref<PathSpline>(path);
}

float PathRibbonRenderer::Width() const {
    return std::isfinite(m_width) && m_width > 0.0f ? m_width : 0.0f;
}

float PathRibbonRenderer::EdgeWidth() const {
    // The comparison also turns NaN into 0. For a width of 9.2, an edge of 6 is cut to 4.6, so the
    // two stripes meet without overlapping.
    return m_edgeWidth > 0.0f ? std::min(m_edgeWidth, Width() * 0.5f) : 0.0f;
}

bool PathRibbonRenderer::Visible() const {
    if (!IsActiveAndEnabled() || !(Width() > 0.0f)) return false;
    const PathSpline* path = Path();
    return path != nullptr && path->IsActiveAndEnabled();
}

void PathRibbonRenderer::OnEnable() {
    RenderWorld::Of(GetWorld()).Add(*this);
}

void PathRibbonRenderer::OnDisable() {
    RenderWorld::Of(GetWorld()).Remove(*this);
}

}  // namespace Engine
