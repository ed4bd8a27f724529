#pragma once
// The six planes of a view-projection's visible volume, for culling boxes. Planes
// point inwards; a box is outside when it lies wholly behind one of them.

#include <array>

#include "engine/math/MathTypes.h"
#include "engine/render/Bounds.h"

namespace Engine {

class Frustum {
public:
    // From a projection whose depth runs -1..1 (see Camera::ProjectionMatrix).
    explicit Frustum(const Matrix4& viewProjection);

    // False only when the box is certainly outside (it may touch at a corner).
    bool Intersects(const Bounds& box) const;

private:
    std::array<Vector4, 6> m_planes{};  // (normal, distance): dot(normal, p) + distance >= 0 inside
};

}  // namespace Engine
