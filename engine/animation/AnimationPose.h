#pragma once
// The result of evaluating a controller: one value per binding, in the controller's
// binding order, and whether any playing state keyed it this frame (an untouched
// binding is left alone, so code may drive it freely).
//
// Value layout by property: position, scale: (x, y, z, -); anchored position, size
// delta: (x, y, -, -); alpha: (a, -, -, -); colour: (r, g, b, a); rotation: the
// quaternion as (x, y, z, w).

#include <cstdint>
#include <vector>

#include "engine/math/MathTypes.h"

namespace Engine {

struct AnimationPose {
    std::vector<Vector4> values;
    std::vector<std::uint8_t> touched;

    bool IsTouched(std::size_t binding) const { return binding < touched.size() && touched[binding] != 0; }
};

inline Vector4 PoseValue(const Quaternion& rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}
inline Quaternion PoseRotation(const Vector4& value) {
    return Quaternion(value.w, value.x, value.y, value.z);
}

}  // namespace Engine
