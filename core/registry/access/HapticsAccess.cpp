/*
 * Forwards pulses and the player's switch to the haptics manager, if there is one.
 */
#include "core/registry/access/HapticsAccess.h"

#include "core/haptics/HapticsManager.h"

namespace ZBCore {

void HapticsAccess::Trigger(ZBHaptics::HapticType type) {
    if (m_hapticsManager) m_hapticsManager->Trigger(type);
}

void HapticsAccess::TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, ZBHaptics::HapticType hapticType,
                                 bool useRealTime) {
    // The header's defaults ask for 15 pulses with 0.1 between them.
    if (m_hapticsManager)
        m_hapticsManager->TriggerBurst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime);
}

// Support and the switch are separate questions; neither Trigger nor TriggerBurst checks them here
// before forwarding.
bool HapticsAccess::GetSupported() const {
    return m_hapticsManager && m_hapticsManager->Supported();
}

bool HapticsAccess::GetEnabled() const {
    return m_hapticsManager && m_hapticsManager->Enabled();
}

void HapticsAccess::SetEnabled(bool enabled) {
    if (m_hapticsManager) m_hapticsManager->SetEnabled(enabled);
}

}  // namespace ZBCore
