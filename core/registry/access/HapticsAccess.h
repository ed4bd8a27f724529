#pragma once
// The haptics group: single pulses, bursts and the player's switch. Without the
// service: no pulse, not supported, switched off.

#include "core/haptics/HapticType.h"
#include "core/registry/ServicesFwd.h"

namespace ZBCore {

class HapticsAccess {
public:
    explicit HapticsAccess(ZBHaptics::HapticsManager* hapticsManager) : m_hapticsManager(hapticsManager) {}

    void Trigger(ZBHaptics::HapticType type);
    void TriggerBurst(int hapticBurstAmount = 15, float timeBetweenHapticsBurst = 0.1f,
                      ZBHaptics::HapticType hapticType = ZBHaptics::HapticType::MEDIUM, bool useRealTime = false);
    bool GetSupported() const;
    bool GetEnabled() const;
    void SetEnabled(bool enabled);

    bool HasService() const { return m_hapticsManager != nullptr; }

private:
    ZBHaptics::HapticsManager* m_hapticsManager;
};

}  // namespace ZBCore
