#pragma once
// An on-screen joystick (not used by the runner): a press anywhere on a touch surface
// puts the knob under the finger; dragging gives the target the knob's offset in screen
// widths times `m_factor`, after the dead zone, and past `m_followDistance` the touch
// point is dragged along behind the finger. The target is taken from the joystick's own
// object when it starts, unless one was registered.

#include "engine/events/Subscription.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/steering/IJoyControllable.h"
#include "game/steering/TouchArea.h"

namespace ZBGameplay {

class VirtualJoystick : public Engine::Component {
public:
    void RegisterControllable(IJoyControllable* controllable, bool useFixedUpdate);
    void DeregisterControllble();
    void RegisterUIVisuals(Engine::RectTransform* uiVisual);

    IJoyControllable* Controllable() const { return m_controllable.Get(); }
    bool MouseDown() const { return m_mouseDown; }
    Engine::Vector2 TouchPoint() const { return {m_initialMousePress.x, m_initialMousePress.y}; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    friend void RegisterSteeringTypes();

    void OnInput(PressType press);
    void Track();
    void PlaceKnob(Engine::Vector2 screenPoint);
    void ShowKnob(bool visible);

    float m_followDistance = 0.3f;  // screen widths
    float m_deadZone = 0.05f;
    float m_factor = 1.0f;
    Engine::Ref<Engine::Canvas> m_canvas;
    Engine::Ref<IJoyControllable> m_controllable;
    Engine::Ref<Engine::RectTransform> m_uiVisuals;
    bool m_mouseDown = false;
    Engine::Vector3 m_initialMousePress{0.0f};
    bool m_moving = false;
    bool m_useFixedUpdate = false;
    Engine::Subscription m_onInput;  // while enabled
};

}  // namespace ZBGameplay
