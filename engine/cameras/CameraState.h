#pragma once
// A camera pose with its lens: what a virtual camera proposes and what a brain writes
// to the main camera.

#include "engine/math/MathTypes.h"

namespace Engine {

struct CameraState {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;

    // From `a` (t = 0) to `b` (t = 1): positions and fields of view linearly, rotations
    // along the shorter arc; t is limited to [0, 1].
    static CameraState Blend(const CameraState& a, const CameraState& b, float t);
};

}  // namespace Engine
