/*
 * Turns a press into a stream of offsets for one registered target. OnInput opens and closes the
 * press, and Update measures the finger against the stored touch-down point in between. Nothing is
 * sent until a target is registered.
 */
#include "game/steering/OffsetControl.h"

#include "engine/input/InputSystem.h"
#include "engine/world/World.h"

namespace ZBGameplay {

void OffsetControl::RegisterControllable(IOffsetControllable* controllable) {
    m_controllable = Engine::Ref<IOffsetControllable>(controllable);
}

void OffsetControl::DeregisterControllble() {
    m_controllable.Reset();
}

void OffsetControl::ResetOffset() {
    if (!m_mouseDown) return;
    const Engine::Vector2 position = PointerPosition();
    // m_moving is left alone, so steering already under way continues from the new point without
    // having to leave the dead zone again.
    m_initialMousePress = Engine::Vector3(position, 0.0f);
}

void OffsetControl::Awake() {
    m_onInput = TouchArea::Input.Add(this, &OffsetControl::OnInput);
}

Engine::Vector2 OffsetControl::PointerPosition() const {
    return Engine::InputSystem::Of(GetWorld()).Position(0);
}

void OffsetControl::OnInput(PressType press) {
    IOffsetControllable* target = m_controllable.Get();
    if (!target) return;
    if (press == PressType::DOWN) {
        m_mouseDown = true;
        target->ControlStart();
        m_initialMousePress = Engine::Vector3(PointerPosition(), 0.0f);
    } else {
        m_mouseDown = false;
        m_moving = false;
        target->ControlStop();
    }
}

void OffsetControl::Update() {
    IOffsetControllable* target = m_controllable.Get();
    if (!m_mouseDown || !target) return;
    const float screenWidth = Engine::InputSystem::Of(GetWorld()).ScreenSize().x;
    if (!(screenWidth > 0.0f)) return;
    // Both axes are divided by the width, keeping their proportions. On a 1000-pixel-wide screen a
    // 60-pixel drag gives 0.06, past the default dead zone of 0.05, and the full 0.06 is sent, not
    // just the excess.
    const Engine::Vector2 v = (PointerPosition() - Engine::Vector2(m_initialMousePress)) / screenWidth;
    if (glm::length(v) > m_deadZone) {
        m_moving = true;
    } else if (!m_moving) {
        return;
    }
    target->ControlChanged(v * m_factor);
}

}  // namespace ZBGameplay
