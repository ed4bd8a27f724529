/*
 * Mixes two camera poses part by part, limiting the weight once so that position, rotation and
 * lens stay in step.
 */
#include "engine/cameras/CameraState.h"

#include "engine/math/MathUtils.h"
#include "engine/math/Rotation.h"

namespace Engine {

CameraState CameraState::Blend(const CameraState& a, const CameraState& b, float t) {
    const float weight = Clamp01(t);
    return {Lerp(a.position, b.position, weight), Slerp(a.rotation, b.rotation, weight),
            Lerp(a.fieldOfView, b.fieldOfView, weight)};
}

}  // namespace Engine
