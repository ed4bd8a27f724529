#include "game/steering/TouchArea.h"

#include "engine/input/InputSystem.h"
#include "engine/world/World.h"

namespace ZBGameplay {

// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): see the header
Engine::Event<PressType> TouchArea::Input;
bool TouchArea::s_pressed = false;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

void TouchArea::SendInputEvent(PressType press) {
    Input.Raise(press);
}

void TouchArea::OnPointerDown(const Engine::PointerEventData& /*eventData*/) {
    s_pressed = true;
    SendInputEvent(PressType::DOWN);
}

void TouchArea::OnPointerUp(const Engine::PointerEventData& /*eventData*/) {
    s_pressed = false;
    SendInputEvent(PressType::UP);
}

void TouchArea::Update() {
    if (!m_workInScreenTransition || !s_pressed) return;
    if (!Engine::InputSystem::Of(GetWorld()).WentUp(0)) return;
    s_pressed = false;
    SendInputEvent(PressType::UP);
    m_workInScreenTransition = false;
}

void TouchArea::OnDisable() {
    if (!s_pressed) return;
    s_pressed = false;
    SendInputEvent(PressType::UP);
}

void TouchArea::OnDestroy() {
    // Destruction disables first, which has ended the press already; this covers a
    // press begun while the surface was disabled.
    if (s_pressed) SendInputEvent(PressType::UP);
}

}  // namespace ZBGameplay
