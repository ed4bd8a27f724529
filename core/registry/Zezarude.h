#pragma once
// The process-wide service registry. Start-up fills one access group per service
// family; game code reads them through the static properties (or the facade Zemble).
// Each group is created once: a second initialiser call for a filled group changes
// nothing. A group not yet filled reads as null.

#include <memory>

#include "core/registry/access/AdsAccess.h"
#include "core/registry/access/AnalyticsAccess.h"
#include "core/registry/access/AudioAccess.h"
#include "core/registry/access/CoreAccess.h"
#include "core/registry/access/CrossPromotionAccess.h"
#include "core/registry/access/GDPRAccess.h"
#include "core/registry/access/GameCoreAccess.h"
#include "core/registry/access/GameSettingsAccess.h"
#include "core/registry/access/HapticsAccess.h"
#include "core/registry/access/LocalisationAccess.h"
#include "core/registry/access/RatingAccess.h"
#include "core/registry/access/ServerAccess.h"

namespace ZBCore {

class Zezarude {
public:
    static Zezarude& Instance();

    static AdsAccess* Ads() { return Instance().m_adsAccess.get(); }
    static AnalyticsAccess* Analytics() { return Instance().m_analyticsAccess.get(); }
    static AudioAccess* Audio() { return Instance().m_audioAccess.get(); }
    static CoreAccess* Core() { return Instance().m_coreAccess.get(); }
    static CrossPromotionAccess* CrossPromotion() { return Instance().m_crossPromotionAccess.get(); }
    static GDPRAccess* GDPR() { return Instance().m_gdprAccess.get(); }
    static GameCoreAccess* GameCore() { return Instance().m_gameCoreAccess.get(); }
    static GameSettingsAccess* GameSettings() { return Instance().m_gameSettingsAccess.get(); }
    static HapticsAccess* Haptics() { return Instance().m_hapticsAccess.get(); }
    static LocalisationAccess* Localisation() { return Instance().m_localisationAccess.get(); }
    static RatingAccess* Rating() { return Instance().m_ratingAccess.get(); }
    static ServerAccess* Server() { return Instance().m_serverAccess.get(); }

    void InitialiseCoreZezarude(SaveDataManager* saveDataManager, UseStatsManager* useStatsManager,
                                DeviceSettingsManager* deviceSettingsManager,
                                LocalPushNotification* localPushNotification, CoreUI* coreUI,
                                NetworkSettingsManager* networkSettingsManager,
                                WebResourcesManager* webResourcesManager, ZBInputController* inputController,
                                ZBIDFAManager* idfaManager);
    void InitialiseAnalyticsZezarude(IAnalyticsEvents* analyticsHandler, IAnalyticsRecords* analyticsManager);
    void InitialiseAudioZezarude(ZBAudio::AudioManager* audioManager);
    void InitialiseGDPRZezarude(IGDPRService* gdprManager);
    void InitialiseGameCoreZezarude(ZBLoadManager* loadManager, ProgressManager* progressManager);
    void InitialiseGameSettingsZezarude(IGameSettingsService* gameSettingsManager);
    void InitialiseHapticsZezarude(ZBHaptics::HapticsManager* hapticsManager);
    void InitialiseLocalisationZezarude(ZBLocalisation::TextManager* textManager);
    void InitialiseRatingZezarude(IRatingService* ratingsManager);
    void InitialiseServerZezarude(IServerService* server, IClientABTestService* clientABTestSystem,
                                  ZBServer::Player::PlayerHandler* playerHandler);
    void InitialiseAdsZezarude();
    void InitialiseCrossPromotionZezarude();

    // Empties every group. Called when the owner of the services is torn down (the end
    // of the process, or a test's world), so no group ever points at a dead service.
    void ReleaseAllGroups();

private:
    Zezarude() = default;

    std::unique_ptr<AdsAccess> m_adsAccess;
    std::unique_ptr<AnalyticsAccess> m_analyticsAccess;
    std::unique_ptr<AudioAccess> m_audioAccess;
    std::unique_ptr<CoreAccess> m_coreAccess;
    std::unique_ptr<CrossPromotionAccess> m_crossPromotionAccess;
    std::unique_ptr<GDPRAccess> m_gdprAccess;
    std::unique_ptr<GameCoreAccess> m_gameCoreAccess;
    std::unique_ptr<GameSettingsAccess> m_gameSettingsAccess;
    std::unique_ptr<HapticsAccess> m_hapticsAccess;
    std::unique_ptr<LocalisationAccess> m_localisationAccess;
    std::unique_ptr<RatingAccess> m_ratingAccess;
    std::unique_ptr<ServerAccess> m_serverAccess;
};

}  // namespace ZBCore
