/*
 * Grows boxes point by point, and re-boxes a transformed box by growing a new one around its
 * corners.
 */
#include "engine/render/Bounds.h"

#include <glm/common.hpp>

namespace Engine {

void Bounds::Encapsulate(const Vector3& point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    Bounds out;
    // Transforming an empty box's inverted corners could yield a huge, non-empty box.
    if (Empty()) return out;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z);
        out.Encapsulate(Vector3(matrix * Vector4(local, 1.0f)));
    }
    return out;
}

}  // namespace Engine
