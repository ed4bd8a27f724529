#pragma once
// One finger's state for the current frame.

#include "engine/math/MathTypes.h"

namespace Engine {

struct PointerState {
    bool wentDown = false;  // touched down this frame
    bool held = false;      // touching now (also in the frame it went down)
    bool wentUp = false;    // lifted this frame
    // Screen pixels, origin at the bottom-left corner, +y up. Kept after the finger lifts.
    Vector2 position{0.0f, 0.0f};
};

}  // namespace Engine
