/*
 * Creates and empties the access groups of the single registry object. Each initialiser passes its
 * service pointers to FillOnce, which builds the group on the first call and ignores later ones.
 * The registry owns the groups, while the services are passed as plain pointers and must stay
 * alive until ReleaseAllGroups has run. After a release the groups can be filled again.
 */
#include "core/registry/Zezarude.h"

namespace ZBCore {
namespace {

// Fills a group only when it is still empty.
template <typename Group, typename... Args>
void FillOnce(std::unique_ptr<Group>& group, Args... services) {
    // Later arguments are dropped even if they differ, so swapping a service means releasing the
    // groups first. The pointers are not tested: a null service still creates the group, which
    // then reads as non-null.
    if (!group) group = std::make_unique<Group>(services...);
}

}  // namespace

Zezarude& Zezarude::Instance() {
    // Built on first use, so it is ready whichever file asks first; the language makes this
    // construction happen once even with several threads.
    static Zezarude instance;
    return instance;
}

void Zezarude::InitialiseCoreZezarude(SaveDataManager* saveDataManager, UseStatsManager* useStatsManager,
                                      DeviceSettingsManager* deviceSettingsManager,
                                      LocalPushNotification* localPushNotification, CoreUI* coreUI,
                                      NetworkSettingsManager* networkSettingsManager,
                                      WebResourcesManager* webResourcesManager, ZBInputController* inputController,
                                      ZBIDFAManager* idfaManager) {
    // The arguments reach the group's constructor in exactly this order, so a change to either
    // list must be made in both.
    FillOnce(m_coreAccess, saveDataManager, useStatsManager, deviceSettingsManager, localPushNotification, coreUI,
             networkSettingsManager, webResourcesManager, inputController, idfaManager);
}

void Zezarude::InitialiseAnalyticsZezarude(IAnalyticsEvents* analyticsHandler, IAnalyticsRecords* analyticsManager) {
    FillOnce(m_analyticsAccess, analyticsHandler, analyticsManager);
}

void Zezarude::InitialiseAudioZezarude(ZBAudio::AudioManager* audioManager) {
    FillOnce(m_audioAccess, audioManager);
}

void Zezarude::InitialiseGDPRZezarude(IGDPRService* gdprManager) {
    FillOnce(m_gdprAccess, gdprManager);
}

void Zezarude::InitialiseGameCoreZezarude(ZBLoadManager* loadManager, ProgressManager* progressManager) {
    FillOnce(m_gameCoreAccess, loadManager, progressManager);
}

void Zezarude::InitialiseGameSettingsZezarude(IGameSettingsService* gameSettingsManager) {
    FillOnce(m_gameSettingsAccess, gameSettingsManager);
}

void Zezarude::InitialiseHapticsZezarude(ZBHaptics::HapticsManager* hapticsManager) {
    FillOnce(m_hapticsAccess, hapticsManager);
}

void Zezarude::InitialiseLocalisationZezarude(ZBLocalisation::TextManager* textManager) {
    FillOnce(m_localisationAccess, textManager);
}

void Zezarude::InitialiseRatingZezarude(IRatingService* ratingsManager) {
    FillOnce(m_ratingAccess, ratingsManager);
}

void Zezarude::InitialiseServerZezarude(IServerService* server, IClientABTestService* clientABTestSystem,
                                        ZBServer::Player::PlayerHandler* playerHandler) {
    FillOnce(m_serverAccess, server, clientABTestSystem, playerHandler);
}

void Zezarude::InitialiseAdsZezarude() {
    // With no services to pass, the group is built from an empty argument list; it still has to be
    // created, or Ads() reads as null.
    FillOnce(m_adsAccess);
}

void Zezarude::InitialiseCrossPromotionZezarude() {
    FillOnce(m_crossPromotionAccess);
}

// Pointers fetched earlier from the static accessors dangle after this, so callers should fetch a
// group at each use, as Zemble does. From here the accessors return null until an initialiser runs
// again. Resetting a group that was never filled does nothing, so this may be called after a
// partial start-up or twice.
void Zezarude::ReleaseAllGroups() {
    m_adsAccess.reset();
    m_analyticsAccess.reset();
    m_audioAccess.reset();
    m_coreAccess.reset();
    m_crossPromotionAccess.reset();
    m_gdprAccess.reset();
    m_gameCoreAccess.reset();
    m_gameSettingsAccess.reset();
    m_hapticsAccess.reset();
    m_localisationAccess.reset();
    m_ratingAccess.reset();
    m_serverAccess.reset();
}

}  // namespace ZBCore
