#pragma once
// Overlap tests for every pair of shapes. Shapes that only touch overlap: a trigger
// fires when a collider reaches it, not one float step later.

#include "engine/physics/Shapes.h"

namespace Engine {

bool Overlaps(const Sphere& a, const Sphere& b);
bool Overlaps(const Sphere& a, const AxisAlignedBox& b);
bool Overlaps(const Sphere& a, const OrientedBox& b);
bool Overlaps(const Sphere& a, const Capsule& b);
bool Overlaps(const AxisAlignedBox& a, const AxisAlignedBox& b);
bool Overlaps(const AxisAlignedBox& a, const OrientedBox& b);
bool Overlaps(const AxisAlignedBox& a, const Capsule& b);
bool Overlaps(const OrientedBox& a, const OrientedBox& b);
bool Overlaps(const OrientedBox& a, const Capsule& b);
bool Overlaps(const Capsule& a, const Capsule& b);

// Any pair, in either order.
bool Overlaps(const Shape& a, const Shape& b);

}  // namespace Engine
