#pragma once
// The consent verdict's events: can the player be tracked, raised whenever the verdict
// is worked out, and once more two seconds of game time later (for listeners that
// start late). They live with the core's events so analytics and the core can listen
// without knowing the consent module. Raising belongs to the main thread.

#include "engine/events/Event.h"

namespace ZBGDPR {

class GDPREvents {
public:
    GDPREvents() = delete;

    // NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): the consent verdict's event hub
    static inline constinit Engine::Event<bool> GDPRCanTrackEvent;
    static inline constinit Engine::Event<bool> DelayedGDPRCanTrackEvent;
    // NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

    static void SendGDPRCanTrackEvent(bool canTrack) { GDPRCanTrackEvent.Raise(canTrack); }
    static void SendDelayedGDPRCanTrackEvent(bool canTrack) { DelayedGDPRCanTrackEvent.Raise(canTrack); }
};

}  // namespace ZBGDPR
