#pragma once
// The remote tuning of the whole game, a backend document of type "game" that the
// backend sends as the helper object "settings". Every key missing from an answer
// keeps its code default; a record whose key is missing stays as constructed (null,
// except gdpr and ratingsSettings, which start with their defaults). The records
// live beside this file; the Parts of the game that read a field say what it means.
//
// A copy for another game (gameID other than "palvern") never replaces a cached one.

#include <cstdint>
#include <string>
#include <string_view>

#include "backend/documents/ServerObjectDocument.h"
#include "settings/document/AdvertisingSettings.h"
#include "settings/document/AnalyticsSettings.h"
#include "settings/document/AppSettings.h"
#include "settings/document/ConsentSettings.h"
#include "settings/document/CrossPromotionSettings.h"
#include "settings/document/GameplaySettings.h"
#include "settings/document/PromptSettings.h"
#include "settings/document/UpgradeSettings.h"

namespace ZBGameSettings::GameSettings {

class GameSettings : public ZBServer::Requests::ServerObjectDocument {
public:
    static constexpr std::string_view OBJECT_TYPE = "game";
    static constexpr std::string_view OBJECT_ID = "settings";

    GameSettings();

    ServerRef<AdPlacementProviderWaterfall> adPlacementProviderWaterfall;
    ServerRef<AdSettings> adSettings;
    std::string abGroup = "default";
    ServerRef<AnalyticsSamplingSettings> analitycsSamplingSettings;  // key "analyticsSampling"
    ServerRef<CrossPromotionSettings> crossPromotionSettings;        // key "crossPromotionGlobalSettings"
    ServerRef<FirehoseSettings> firehoseSettings;
    ServerRef<ForceConnectionSettings> forceConnectionSettings;
    ServerRef<GDPR> gdpr;
    std::string gameID;
    ServerRef<ZBIDFASettings> idfaSettings;
    ServerRef<OrvaneSettings> orvaneSettings;
    ServerRef<Links> links;
    ServerRef<MutationHistorySettings> mutationHistorySettings;
    ServerArray<ServerRef<PushNotificationInfo>> pushNotificationInfos;
    ServerRef<PushNotificationSettings> pushNotificationSettings;
    ServerRef<RatingsSettings> ratingsSettings;
    ServerRef<WebImageSettings> webImageSettings;
    ServerRef<TenjinAttributionSettings> tenjinAttributionSettings;
    ServerRef<XPromoSettings> xPromoSettings;
    ServerRef<LoadGameSettings> loadGameSettings;
    // Bound by ProjectAddMappings, after the rest.
    ServerRef<GameplaySettings> gameplaySettings;
    ServerRef<VideoRewardButtonSettings> offlineEarningsVideoRewardButton;

    // The ad settings must be present.
    AdSettings& GetAdSettings() const;
    std::int64_t GetInterstitialGlobalCoolDown() const;

    // Never newer when this copy is another game's; otherwise the document rule.
    bool IsNewer(const ServerObjectBase* cached) const override;
    // An answer with a value of the wrong kind anywhere is refused whole: half-read
    // settings would mix remote and default tuning.
    bool ParsesStrictly() const override { return true; }

protected:
    void AddMappings() override;
    virtual void ProjectAddMappings();
};

class GameSettingsExtensions {
public:
    // The record, or null when the settings carry none.
    static const ForceConnectionSettings* GetForceConnectionSettings(const GameSettings& settings) {
        return settings.forceConnectionSettings.get();
    }
};

}  // namespace ZBGameSettings::GameSettings
