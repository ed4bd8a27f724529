#pragma once
// The full-screen touch surface: a component on a UI element that takes raycasts,
// turning the presses the UI hands it into the static press event `Input`. Drag
// steering, the joystick and the start screen listen to it.
//
// The press state is static and shared by every surface: a press that began on one
// surface ends (UP) when any surface is disabled or destroyed while it lasts.

#include <cstdint>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace ZBGameplay {

enum class PressType : std::int32_t {
    DOWN = 0,
    UP = 1,
};

class TouchArea : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    using InputEvent = void(PressType press);

    // NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): one pointer steers, whichever surface it pressed
    // Raised on every press and release of any surface.
    static Engine::Event<PressType> Input;
    // A press is in progress.
    static bool s_pressed;
    // NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

    static void SendInputEvent(PressType press);
    static bool Pressed() { return s_pressed; }

    bool WorkInScreenTransition() const { return m_workInScreenTransition; }
    void SetWorkInScreenTransition(bool on) { m_workInScreenTransition = on; }

    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;

    // While a screen transition keeps the press from reaching a surface, a release of
    // the primary finger seen by the raw input still ends it (once).
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend void RegisterSteeringTypes();

    bool m_workInScreenTransition = false;
};

}  // namespace ZBGameplay
