/*
 * Maps three gameplay moments to fixed haptic strengths on the core facade; no state is kept, so a
 * repeated call simply triggers the pattern again.
 */
#include "game/runner/PlayerHaptics.h"

#include "core/registry/Zemble.h"

namespace ZBGameplay {

void PlayerHaptics::PlayOnPickup() const {
    ZBCore::Zemble::TriggerHaptics(ZBHaptics::HapticType::LIGHT);
}

void PlayerHaptics::PlayOnGateChoice() const {
    ZBCore::Zemble::TriggerHaptics(ZBHaptics::HapticType::MEDIUM);
}

void PlayerHaptics::PlayOnLevelCompleteCharChange() const {
    ZBCore::Zemble::TriggerHapticsBurst(CHAR_CHANGE_BURST_COUNT, CHAR_CHANGE_BURST_INTERVAL,
                                        ZBHaptics::HapticType::HEAVY, false);
}

}  // namespace ZBGameplay
