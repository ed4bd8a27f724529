/*
 * Extracts clip planes from a view-projection matrix and rejects a box once one plane has all of
 * it behind.
 */
#include "engine/render/Frustum.h"

namespace Engine {

Frustum::Frustum(const Matrix4& viewProjection) {
    const auto row = [&](int i) {
        // glm indexes column first, so a row is gathered across the four columns.
        return Vector4(viewProjection[0][i], viewProjection[1][i], viewProjection[2][i], viewProjection[3][i]);
    };
    const Vector4 x = row(0);
    const Vector4 y = row(1);
    const Vector4 z = row(2);
    const Vector4 w = row(3);
    // Clip space keeps -w <= x <= w, hence w + x >= 0 and w - x >= 0. The planes are not
    // normalized, so only the sign of a distance is meaningful.
    m_planes = {w + x, w - x, w + y, w - y, w + z, w - z};
}

bool Frustum::Intersects(const Bounds& box) const {
    if (box.Empty()) return false;
    for (const Vector4& plane : m_planes) {
        // The corner furthest along the plane's normal.
        const Vector3 corner(plane.x >= 0.0f ? box.max.x : box.min.x, plane.y >= 0.0f ? box.max.y : box.min.y,
                             plane.z >= 0.0f ? box.max.z : box.min.z);
        if (plane.x * corner.x + plane.y * corner.y + plane.z * corner.z + plane.w < 0.0f) return false;
    }
    return true;
}

}  // namespace Engine
