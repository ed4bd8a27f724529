#pragma once
// The haptics group: single pulses, bursts and the player's switch.

#include "core/haptics/HapticType.h"
#include "core/registry/ServicesFwd.h"

namespace ZBCore {

class HapticsAccess {
public:
    explicit HapticsAccess(ZBHaptics::HapticsManager* hapticsManager) : m_hapticsManager(hapticsManager) {}

    // The haptics service is not created yet: no pulse, not supported, switched off.
    void Trigger(ZBHaptics::HapticType) {}
    void TriggerBurst(int /*hapticBurstAmount*/ = 15, float /*timeBetweenHapticsBurst*/ = 0.1f,
                      ZBHaptics::HapticType = ZBHaptics::HapticType::MEDIUM, bool /*useRealTime*/ = false) {}
    bool GetSupported() const { return false; }
    bool GetEnabled() const { return false; }
    void SetEnabled(bool) {}

    bool HasService() const { return m_hapticsManager != nullptr; }

private:
    ZBHaptics::HapticsManager* m_hapticsManager;
};

}  // namespace ZBCore
