#pragma once
// The game settings' event: new settings are in place (raised by the settings fetch
// once a fetched document has replaced the current one). It lives with the core's
// events so the core's own services (the loading gate) can listen without knowing
// the settings module. Raising belongs to the main thread; subscribing is safe from
// any thread.

#include "engine/events/Event.h"

namespace ZBGameSettings::GameSettings {

class GameSettingsEvents {
public:
    GameSettingsEvents() = delete;

    // NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): the settings' event hub
    static inline constinit Engine::Event<> GameSettingsUpdated;
    // NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

    // Does nothing when nobody listens.
    static void SendGameSettingsUpdatedEvent() { GameSettingsUpdated.Raise(); }
};

}  // namespace ZBGameSettings::GameSettings
