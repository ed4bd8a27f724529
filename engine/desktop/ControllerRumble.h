#pragma once
// Rumble on the first game controller SDL reports with rumble motors, opened when a
// pulse first needs one (and again after it is unplugged). Without the controller
// subsystem or any such controller every pulse is a no-op.

#include <SDL.h>

#include <memory>

namespace Engine::Desktop {

class ControllerRumble {
public:
    ControllerRumble();
    ~ControllerRumble();
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    // `strength` 0..1 sets both motors and the length (40 ms to 200 ms).
    void Pulse(float strength);
    bool HasController() const { return m_controller != nullptr; }

private:
    struct CloseController {
        void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
    };
    void FindController();

    bool m_started = false;
    std::unique_ptr<SDL_GameController, CloseController> m_controller;
};

}  // namespace Engine::Desktop
