/*
 * Turns the touch surfaces' shared presses into start, change and stop calls on one target.
 * OnInput opens and closes a drag on press events, and between them Track polls the pointer,
 * driven by either Update or FixedUpdate according to the registered flag. Both work from the same
 * touch point, which OnInput sets and Track may move.
 */
#include "game/steering/VirtualJoystick.h"

#include "engine/input/InputSystem.h"
#include "engine/world/World.h"

namespace ZBGameplay {

void VirtualJoystick::RegisterControllable(IJoyControllable* controllable, bool useFixedUpdate) {
    m_controllable = Engine::Ref<IJoyControllable>(controllable);
    m_useFixedUpdate = useFixedUpdate;
}

void VirtualJoystick::DeregisterControllble() {
    m_controllable.Reset();
}

void VirtualJoystick::RegisterUIVisuals(Engine::RectTransform* uiVisual) {
    m_uiVisuals = Engine::Ref<Engine::RectTransform>(uiVisual);
    ShowKnob(m_mouseDown);
}

void VirtualJoystick::Start() {
    if (!m_controllable) m_controllable = Engine::Ref<IJoyControllable>(GetComponent<IJoyControllable>());
    ShowKnob(m_mouseDown);
}

void VirtualJoystick::OnEnable() {
    m_onInput = TouchArea::Input.Add(this, &VirtualJoystick::OnInput);
}

void VirtualJoystick::OnDisable() {
    // Once the subscription is reset the release can't arrive here, so a drag in progress gets its
    // ControlStop now.
    if (m_mouseDown) {
        if (IJoyControllable* target = m_controllable.Get()) target->ControlStop();
        m_mouseDown = false;
        m_moving = false;
        ShowKnob(false);
    }
    m_onInput.Reset();
}

void VirtualJoystick::OnInput(PressType press) {
    IJoyControllable* target = m_controllable.Get();
    // A press that begins with no target leaves m_mouseDown false, so a target registered during
    // it gets no ControlChanged until the next press.
    if (!target) return;
    if (press == PressType::DOWN) {
        m_mouseDown = true;
        m_moving = false;
        target->ControlStart();
        const Engine::Vector2 pointer = Engine::InputSystem::Of(GetWorld()).Position(0);
        m_initialMousePress = Engine::Vector3(pointer, 0.0f);
        PlaceKnob(pointer);
        ShowKnob(true);
    } else {
        m_mouseDown = false;
        m_moving = false;
        target->ControlStop();
        ShowKnob(false);
    }
}

void VirtualJoystick::Update() {
    if (!m_useFixedUpdate) Track();
}

void VirtualJoystick::FixedUpdate() {
    if (m_useFixedUpdate) Track();
}

void VirtualJoystick::Track() {
    IJoyControllable* target = m_controllable.Get();
    if (!m_mouseDown || !target) return;
    const Engine::PointerInput& input = Engine::InputSystem::Of(GetWorld());
    const float screenWidth = input.ScreenSize().x;
    // The offset is divided by this width, so a zero width must stop here.
    if (!(screenWidth > 0.0f)) return;
    const Engine::Vector2 pointer = input.Position(0);
    Engine::Vector2 v = (pointer - Engine::Vector2(m_initialMousePress)) / screenWidth;
    const float length = glm::length(v);
    // After the dead zone has been left once, m_moving keeps the reports coming inside it too, so
    // the target sees the offset shrink back towards zero instead of keeping its last value.
    if (length > m_deadZone) {
        m_moving = true;
    } else if (!m_moving) {
        return;
    }
    // With a follow distance of 0.3 and a 1000 pixel width, a finger 500 pixels right of the touch
    // point gives 0.5, cut to 0.3; the touch point moves 200 pixels right.
    if (length > m_followDistance) {
        // The touch point trails the finger at the follow distance.
        v *= m_followDistance / length;
        const Engine::Vector2 touchPoint = pointer - v * screenWidth;
        m_initialMousePress = Engine::Vector3(touchPoint, 0.0f);
        PlaceKnob(touchPoint);
    }
    target->ControlChanged(v * m_factor);
}

void VirtualJoystick::PlaceKnob(Engine::Vector2 screenPoint) {
    Engine::RectTransform* knob = m_uiVisuals.Get();
    if (!knob) return;
    const Engine::Canvas* canvas = m_canvas ? m_canvas.Get() : knob->RootCanvas();
    if (!canvas) return;
    // Moves the knob's centre onto the point (its parents are laid out unscaled).
    const Engine::Vector2 shift = canvas->ScreenToCanvas(screenPoint) - knob->CanvasRect().Center();
    knob->SetAnchoredPosition(knob->AnchoredPosition() + shift);
}

void VirtualJoystick::ShowKnob(bool visible) {
    if (Engine::RectTransform* knob = m_uiVisuals.Get()) knob->GetGameObject().SetActive(visible);
}

}  // namespace ZBGameplay
