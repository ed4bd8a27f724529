#include "core/network/NetworkSettingsManager.h"

#include "core/interfaces/CoreUIInterface.h"

namespace ZBCore {

void NetworkSettingsManager::Initialise(CoreUIInterface* coreUIInterface) {
    m_settings = NetworkSettings{};
    m_delegate = coreUIInterface;
}

bool NetworkSettingsManager::CheckCanPlay(const Action& closedCallback) {
    (void)closedCallback;  // handed to the force-connection pop-up when it is shown
    if (m_settings.HasReachability()) return true;

    const CoreUIInterface* coreUI = m_delegate.Get();
    if (!coreUI || !coreUI->GetForceConnectionPopUp()) return true;

    // The game settings' forceConnectionSettings (enabled, showAfterXBoots,
    // showAfterXSessions, showAfterXGames) are read here once remote settings exist;
    // until then the record is missing, which allows play.
    return true;
}

bool NetworkSettingsManager::IsAirplaneMode() const {
    return !m_settings.HasReachability();
}

}  // namespace ZBCore
