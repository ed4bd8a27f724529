#pragma once
// What a component implements to take pointer events from the UI. A press goes to the
// topmost raycast target under the finger; each event then goes to the first component
// that implements its handler on that element or, failing that, on its nearest
// ancestor that does (so a Button takes presses on its label's image).
//
//   Down   when the finger touches down on the element
//   Up     when that finger lifts, wherever it is then
//   Drag   each frame the finger moves while it stays down
//   Click  when the finger lifts over the same click handler it went down on
//
// Events are delivered in the frame's input step, before Start and Update.

#include "engine/math/MathTypes.h"
#include "engine/scene/Ref.h"

namespace Engine {

class GameObject;

struct PointerEventData {
    int finger = 0;
    Vector2 position{0.0f, 0.0f};       // screen pixels, origin lower-left
    Vector2 delta{0.0f, 0.0f};          // movement since the last event of this press
    Vector2 pressPosition{0.0f, 0.0f};  // where the finger went down
    Ref<GameObject> pressedObject;      // the raycast target it went down on
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace Engine
