#pragma once
// What the virtual joystick drives. Implemented by components, so the joystick can hold
// it as a Ref.

#include "engine/math/MathTypes.h"

namespace ZBGameplay {

class IJoyControllable {
public:
    virtual ~IJoyControllable() = default;
    // The knob's offset from its touch point, in screen widths times the factor.
    virtual void ControlChanged(const Engine::Vector2& offset) = 0;
    virtual void ControlStop() = 0;
    virtual void ControlStart() = 0;
};

}  // namespace ZBGameplay
