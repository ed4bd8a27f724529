#pragma once
// Haptics on the desktop: each pulse is logged and shakes the picture, harder for the
// stronger kinds of pulse.

#include <memory>

#include "engine/desktop/ScreenShake.h"
#include "engine/platform/HapticsOutput.h"

namespace Engine::Desktop {

class DesktopHaptics final : public HapticsOutput {
public:
    explicit DesktopHaptics(std::shared_ptr<ScreenShake> shake) : m_shake(std::move(shake)) {}

    bool IsSupported() const override { return true; }
    void Pulse(HapticPulse pulse) override;

private:
    std::shared_ptr<ScreenShake> m_shake;
};

}  // namespace Engine::Desktop
