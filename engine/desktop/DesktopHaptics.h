#pragma once
// Haptics on the desktop: each pulse is logged and shakes the picture, harder for the
// stronger kinds of pulse, and rumbles a game controller when one with motors is there.

#include <memory>

#include "engine/desktop/ControllerRumble.h"
#include "engine/desktop/ScreenShake.h"
#include "engine/platform/HapticsOutput.h"

namespace Engine::Desktop {

class DesktopHaptics final : public HapticsOutput {
public:
    // `rumble`: look for game controllers (not in offscreen runs, which have none).
    DesktopHaptics(std::shared_ptr<ScreenShake> shake, bool rumble)
        : m_shake(std::move(shake)), m_rumble(rumble ? std::make_unique<ControllerRumble>() : nullptr) {}

    bool IsSupported() const override { return true; }
    void Pulse(HapticPulse pulse) override;

private:
    std::shared_ptr<ScreenShake> m_shake;
    std::unique_ptr<ControllerRumble> m_rumble;
};

}  // namespace Engine::Desktop
