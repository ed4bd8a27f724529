/*
 * Turns pointer events into clicks and tracks the finger that holds the button down.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

bool Button::IsInteractable() const {
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(GetGameObject());
}

void Button::Click() {
    if (!IsInteractable()) return;
    // A copy: a handler may rebind the button's actions.
    const std::vector<UIAction> actions = m_onClick;
    // The copy is already taken, so an action added by a subscriber first runs on the next click.
    m_clicked.Raise();
    for (const UIAction& action : actions) action.Invoke();
}

void Button::OnPointerDown(const PointerEventData& eventData) {
    if (IsInteractable()) m_pressedBy = eventData.finger;
}

void Button::OnPointerUp(const PointerEventData& eventData) {
    // Another finger lifting leaves the press alone.
    if (eventData.finger == m_pressedBy) m_pressedBy = -1;
}

void Button::OnPointerClick(const PointerEventData& eventData) {
    (void)eventData;
    Click();
}

void Button::OnDisable() {
    // Otherwise a release missed while disabled would leave IsPressed() true.
    m_pressedBy = -1;
}

}  // namespace Engine
