/*
 * Decides whether play may go on without network. CheckCanPlay runs through its conditions and
 * allows play at the first one that gives no ground to refuse; only when all of them hold does it
 * send the event, show the pop-up and refuse. Initialise leaves the record source alone, so the
 * two can be set in either order.
 */
#include "core/network/NetworkSettingsManager.h"

#include "core/interfaces/CoreUIInterface.h"
#include "core/registry/Zemble.h"
#include "core/registry/Zezarude.h"
#include "core/registry/access/CoreAccess.h"
#include "core/stats/UseStatsManager.h"
#include "core/ui/PopUpForceConnection.h"

namespace ZBCore {

void NetworkSettingsManager::Initialise(CoreUIInterface* coreUIInterface) {
    m_settings = NetworkSettings{};
    m_delegate = coreUIInterface;
}

bool NetworkSettingsManager::CheckCanPlay(const Action& closedCallback) {
    if (m_settings.HasReachability()) return true;

    const CoreUIInterface* coreUI = m_delegate.Get();
    if (!coreUI || !coreUI->GetForceConnectionPopUp()) return true;

    // The source is called only when the device is offline and a pop-up exists, so a changed
    // record counts from the next check.
    const std::optional<ForceConnectionSettings> settings =
        m_forceConnectionSource ? m_forceConnectionSource() : std::nullopt;
    if (!settings || !settings->enabled || !ThresholdsReached(*settings)) return true;

    Zemble::SendEvent("no_internet_connection");
    ZBUserInterface::PopUpBase::ShowPopup<PopUpForceConnection>(coreUI->GetForceConnectionPopUp(), closedCallback);
    return false;
}

bool NetworkSettingsManager::ThresholdsReached(const ForceConnectionSettings& settings) {
    const CoreAccess* core = Zezarude::Core();
    const UseStatsManager* stats = core ? core->GetUseStats() : nullptr;
    // Missing statistics count as 0, so only thresholds of 0 or less are then reached. With
    // thresholds of 5 games, 2 boots and 3 sessions, a player at 5, 2 and 2 is not yet due,
    // because 2 sessions fall short of 3.
    const int plays = stats ? stats->GetTotalNumberOfPlays() : 0;
    const int boots = stats ? stats->GetNumberOfBoots() : 0;
    const int sessions = stats ? stats->GetNumberOfSessions() : 0;
    return plays >= settings.showAfterXGames && boots >= settings.showAfterXBoots &&
           sessions >= settings.showAfterXSessions;
}

// Reports missing reachability from any cause, not the state of the device's airplane switch.
bool NetworkSettingsManager::IsAirplaneMode() const {
    return !m_settings.HasReachability();
}

}  // namespace ZBCore
