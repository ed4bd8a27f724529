#pragma once
// An axis-aligned box given by its corners, for mesh extents and culling. An empty
// box (nothing added yet) has min > max.

#include <limits>

#include "engine/math/MathTypes.h"

namespace Engine {

struct Bounds {
    Vector3 min{std::numeric_limits<float>::max()};
    Vector3 max{std::numeric_limits<float>::lowest()};

    bool Empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return Empty() ? Vector3(0.0f) : max - min; }
    Vector3 Extents() const { return Size() * 0.5f; }

    // Grows the box to hold the point.
    void Encapsulate(const Vector3& point);
    // The world-axis box around this one carried by `matrix` (all eight corners).
    Bounds Transformed(const Matrix4& matrix) const;
};

}  // namespace Engine
