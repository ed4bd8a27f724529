#pragma once
// Drag steering: while the finger is down, the steered target gets the finger's
// displacement since it touched down, in screen widths times `m_factor`, once that
// displacement has left the dead zone. Press and release come from TouchArea; the
// finger's position from the world's pointer input.
//
//   DOWN (with a target)   ControlStart(), remember the touch-down point
//   each frame while down  v = (pointer - touch-down) / screen width; steering starts
//                          once |v| > m_deadZone and then lasts for the whole press;
//                          ControlChanged(v * m_factor)
//   UP (with a target)     ControlStop()

#include "engine/events/Subscription.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/steering/IOffsetControllable.h"
#include "game/steering/TouchArea.h"

namespace ZBGameplay {

class OffsetControl : public Engine::Component {
public:
    void RegisterControllable(IOffsetControllable* controllable);
    void DeregisterControllble();
    // While the finger is down, its current position becomes the new touch-down point.
    void ResetOffset();

    float DeadZone() const { return m_deadZone; }
    void SetDeadZone(float deadZone) { m_deadZone = deadZone; }
    float Factor() const { return m_factor; }
    void SetFactor(float factor) { m_factor = factor; }
    IOffsetControllable* Controllable() const { return m_controllable.Get(); }
    bool MouseDown() const { return m_mouseDown; }
    bool Moving() const { return m_moving; }

    void Awake() override;
    void Update() override;

private:
    friend void RegisterSteeringTypes();

    void OnInput(PressType press);
    Engine::Vector2 PointerPosition() const;

    float m_deadZone = 0.05f;  // screen widths
    float m_factor = 1.0f;     // offset units per screen width
    Engine::Ref<IOffsetControllable> m_controllable;
    bool m_mouseDown = false;
    Engine::Vector3 m_initialMousePress{0.0f};
    bool m_moving = false;
    Engine::Subscription m_onInput;
};

}  // namespace ZBGameplay
