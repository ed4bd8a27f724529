#pragma once
// The haptics service: single pulses and bursts through the platform back-end, gated
// by the player's switch (kept in the haptics save bucket, read on every pulse) and
// the device's support. Every frame it also ticks for a press on a UI control, unless
// the control's object is tagged "DontTriggerHaptic". Lives on the "Haptics" object,
// kept across scene loads.

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/haptics/HapticType.h"
#include "core/haptics/HapticsBase.h"
#include "engine/scene/Component.h"

namespace ZBCore {
class SaveDataManager;
}

namespace ZBHaptics {

class HapticsManager : public Engine::Component {
public:
    static constexpr std::string_view DONT_TRIGGER_HAPTIC_TAG = "DontTriggerHaptic";

    // Makes the platform back-end; `saveData` keeps the switch (without one it reads on
    // and is not kept).
    void Initialise(ZBCore::SaveDataManager* saveData);
    // The same with a given back-end (tests, other platforms).
    void Initialise(ZBCore::SaveDataManager* saveData, std::unique_ptr<HapticsBase> haptics);

    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Supported() const { return m_supported; }

    void Trigger(HapticType type);
    // `hapticBurstAmount` pulses; after each a wait of up to `timeBetweenHapticsBurst`
    // seconds (random), in real time when `useRealTime`, else game time.
    void TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType, bool useRealTime);

    void Update() override;

private:
    std::unique_ptr<HapticsBase> m_haptics;
    bool m_supported = false;
    ZBCore::SaveDataManager* m_saveData = nullptr;
    std::uint64_t m_bursts = 0;
};

}  // namespace ZBHaptics
