#pragma once
// Ray casts and sphere casts against one shape. The direction need not be unit length:
// it is normalised and distances are measured along it in world units.
//
// The answer is the distance travelled to the first contact: 0 when the ray (or the
// swept sphere) already touches or is inside the shape where it starts, nothing when
// it misses within maxDistance or the direction is zero. A cast that grazes a shape
// (touches it without entering) hits it.

#include <optional>

#include "engine/math/MathTypes.h"
#include "engine/physics/Shapes.h"

namespace Engine {

std::optional<float> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, const Shape& shape);

// A sphere of `radius` swept from `origin`; radius 0 is a ray cast.
std::optional<float> SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                const Shape& shape);

}  // namespace Engine
