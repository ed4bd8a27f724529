#pragma once
// A button: clicked when a finger goes down and comes up on it (see PointerHandlers.h)
// while it is interactable. A click raises OnClick() and then calls the actions bound
// in content (m_onClick), in order. The button takes presses through a raycast target
// on its object or below it (its Image, usually).

#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIAction.h"

namespace Engine {

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    // Its own flag, the canvas groups above it, and being active and enabled.
    bool IsInteractable() const;
    // A finger went down on it and has not come up yet.
    bool IsPressed() const { return m_pressedBy >= 0; }

    Event<>& OnClick() { return m_clicked; }
    // The actions bound in content, called after OnClick's subscribers.
    const std::vector<UIAction>& Actions() const { return m_onClick; }
    void AddAction(UIAction action) { m_onClick.push_back(std::move(action)); }
    // Clicks it as a finger would (when interactable); bots and tests use it.
    void Click();

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;
    void OnDisable() override;

private:
    friend void RegisterUITypes();

    bool m_interactable = true;
    std::vector<UIAction> m_onClick;
    Event<> m_clicked;
    int m_pressedBy = -1;  // finger, -1: none
};

}  // namespace Engine
