#pragma once
// A raw input event as a backend or a script reports it, before it reaches a frame.

#include "engine/input/Key.h"
#include "engine/math/MathTypes.h"

namespace Engine {

struct InputEvent {
    enum class Kind { Press, Move, Release, KeyPress, KeyRelease };

    Kind kind = Kind::Move;
    int finger = 0;                // pointer events
    Vector2 position{0.0f, 0.0f};  // pointer events, screen pixels
    Key key = Key::Escape;         // key events
};

}  // namespace Engine
