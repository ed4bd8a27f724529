/*
 * Plays short rumble pulses through SDL. Once the subsystem has started, a pulse first checks the
 * held controller and searches again if it is gone, so unplugging needs no event handling.
 */
#include "engine/desktop/ControllerRumble.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"

namespace Engine::Desktop {

namespace {
constexpr std::string_view kTag = "Haptics";
}

ControllerRumble::ControllerRumble() : m_started(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    if (!m_started) Log::Info(kTag, std::string("no game controllers: ") + SDL_GetError());
}

ControllerRumble::~ControllerRumble() {
    // Closed here because the member's own destructor would run only after the subsystem has quit.
    m_controller.reset();
    if (m_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerRumble::FindController() {
    if (m_controller && SDL_GameControllerGetAttached(m_controller.get())) return;
    m_controller.reset();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        std::unique_ptr<SDL_GameController, CloseController> controller(SDL_GameControllerOpen(i));
        // A controller without rumble is closed again as the unique_ptr leaves scope.
        if (controller && SDL_GameControllerHasRumble(controller.get())) {
            const char* name = SDL_GameControllerName(controller.get());
            Log::Info(kTag, std::string("rumble on ") + (name ? name : "a game controller"));
            m_controller = std::move(controller);
            return;
        }
    }
}

void ControllerRumble::Pulse(float strength) {
    if (!m_started) return;
    FindController();
    if (!m_controller) return;
    // clamp would pass NaN on to lround, so non-finite input becomes 0.5, which gives motors at
    // 32768 for 120 ms.
    const float s = std::isfinite(strength) ? std::clamp(strength, 0.0f, 1.0f) : 0.5f;
    const auto motor = static_cast<Uint16>(std::lround(s * 0xFFFF));
    const auto ms = static_cast<Uint32>(40 + std::lround(s * 160));
    SDL_GameControllerRumble(m_controller.get(), motor, motor, ms);
}

}  // namespace Engine::Desktop
