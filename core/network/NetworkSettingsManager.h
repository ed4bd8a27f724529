#pragma once
// The connection check behind the facade's CheckCanPlay: play is always allowed with
// network; without it, only when the force-connection pop-up is configured and due
// does the check show it and refuse.

#include <functional>

#include "core/network/NetworkSettings.h"
#include "engine/scene/Ref.h"

namespace ZBCore {

class CoreUIInterface;

class NetworkSettingsManager {
public:
    using Action = std::function<void()>;

    // `coreUIInterface` holds the force-connection pop-up template; it may be null.
    void Initialise(CoreUIInterface* coreUIInterface);

    // True when play may go on. When it answers false it has shown the
    // force-connection pop-up, which calls `closedCallback` when it closes.
    bool CheckCanPlay(const Action& closedCallback);
    // True when the device has no network reachability at all.
    bool IsAirplaneMode() const;

    const NetworkSettings& GetSettings() const { return m_settings; }

private:
    NetworkSettings m_settings;
    Engine::Ref<CoreUIInterface> m_delegate;
};

}  // namespace ZBCore
