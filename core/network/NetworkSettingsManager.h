#pragma once
// The connection check behind the facade's CheckCanPlay: play is always allowed with
// network; without it, only when the force-connection pop-up is configured and due
// does the check show it and refuse. "Due" comes from the game settings'
// force-connection record (through the source the settings service hands over; with
// none, or no record, the check never refuses) and the play statistics.

#include <functional>
#include <optional>

#include "core/network/ForceConnectionSettings.h"
#include "core/network/NetworkSettings.h"
#include "engine/scene/Ref.h"

namespace ZBCore {

class CoreUIInterface;

class NetworkSettingsManager {
public:
    using Action = std::function<void()>;

    // `coreUIInterface` holds the force-connection pop-up template; it may be null.
    void Initialise(CoreUIInterface* coreUIInterface);

    // Where the force-connection record is read at each check; none until the game
    // settings service sets it.
    using ForceConnectionSource = std::function<std::optional<ForceConnectionSettings>()>;
    void SetForceConnectionSource(ForceConnectionSource source) { m_forceConnectionSource = std::move(source); }

    // True when play may go on. When it answers false it has sent the
    // "no_internet_connection" event and shown the force-connection pop-up, which
    // calls `closedCallback` when it closes.
    bool CheckCanPlay(const Action& closedCallback);
    // True when the device has no network reachability at all.
    bool IsAirplaneMode() const;

    const NetworkSettings& GetSettings() const { return m_settings; }

private:
    // Whether the play statistics have reached every threshold of the record.
    static bool ThresholdsReached(const ForceConnectionSettings& settings);

    NetworkSettings m_settings;
    Engine::Ref<CoreUIInterface> m_delegate;
    ForceConnectionSource m_forceConnectionSource;
};

}  // namespace ZBCore
