#pragma once
// What a steering control drives: anything that takes a sideways offset from a finger
// (the runner). Implemented by components, so controls can hold it as a Ref.

#include "engine/math/MathTypes.h"

namespace ZBGameplay {

class IOffsetControllable {
public:
    virtual ~IOffsetControllable() = default;
    // The finger's offset since the steering started (drag), or the slide's value (swipe).
    virtual void ControlChanged(const Engine::Vector2& offset) = 0;
    virtual void ControlStop() = 0;
    virtual void ControlStart() = 0;
};

}  // namespace ZBGameplay
