// Haptic pulses on the desktop shake the picture, harder for stronger pulses, and the
// shake dies away.

#include <gtest/gtest.h>

#include <memory>

#include "engine/desktop/DesktopHaptics.h"
#include "engine/desktop/ScreenShake.h"

namespace {

using Engine::Desktop::ScreenShake;

// The largest offset over the shake's life, sampled each 1/60 s.
float PeakOffset(ScreenShake& shake) {
    float peak = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        shake.Advance(1.0f / 60.0f);
        peak = std::max(peak, glm::length(shake.Offset(720.0f)));
    }
    return peak;
}

TEST(ScreenShakeTest, StrongerPulsesShakeHarderAndTheShakeEnds) {
    auto shake = std::make_shared<ScreenShake>();
    Engine::Desktop::DesktopHaptics haptics(shake, false);
    EXPECT_EQ(shake->Offset(720.0f), Engine::Vector2(0.0f));

    haptics.Pulse(Engine::HapticPulse::Light);
    const float light = PeakOffset(*shake);
    EXPECT_FALSE(shake->Active());
    EXPECT_EQ(shake->Offset(720.0f), Engine::Vector2(0.0f));

    haptics.Pulse(Engine::HapticPulse::Heavy);
    const float heavy = PeakOffset(*shake);
    EXPECT_GT(light, 0.5f);
    EXPECT_GT(heavy, light * 1.5f);
    EXPECT_LE(heavy, ScreenShake::kMaxPixels);

    // An unknown kind shakes like a medium pulse instead of not at all.
    haptics.Pulse(static_cast<Engine::HapticPulse>(42));
    EXPECT_GT(PeakOffset(*shake), light);
}

}  // namespace
