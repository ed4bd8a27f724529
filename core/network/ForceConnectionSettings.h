#pragma once
// When the game refuses to start without network: the game settings document's
// "forceConnectionSettings" record. Play is blocked only once the player has booted,
// had sessions and played at least as often as the thresholds say.

namespace ZBCore {

struct ForceConnectionSettings {
    bool enabled = false;
    int showAfterXBoots = 0;
    int showAfterXSessions = 0;
    int showAfterXGames = 0;
};

}  // namespace ZBCore
