/*
 * Builds the root settings document, binds its keys and decides whether a copy may replace a
 * cached one. AddMappings runs the base document's bindings, then the shared records, then
 * ProjectAddMappings for this game's own. The getters read through the adSettings record, which is
 * null until a document brings it.
 */
#include "settings/document/GameSettings.h"

#include <cassert>

#include "backend/auth/AuthPayload.h"

namespace ZBGameSettings::GameSettings {

// These two records exist from the start, so code reading fresh settings finds the consent and
// rating defaults instead of null.
GameSettings::GameSettings() : gdpr(std::make_unique<GDPR>()), ratingsSettings(std::make_unique<RatingsSettings>()) {}

// The assert is gone in builds with NDEBUG, so the caller must know that adSettings has arrived.
// Freshly constructed settings do not have it.
AdSettings& GameSettings::GetAdSettings() const {
    assert(adSettings && "GetAdSettings: these settings carry no adSettings record");
    return *adSettings;
}

std::int64_t GameSettings::GetInterstitialGlobalCoolDown() const {
    return GetAdSettings().interstitialGlobalCoolDown;
}

// The game check comes first, so another game's copy is refused whatever the base rule would say.
// A document without a gameID key has an empty one and is refused too.
bool GameSettings::IsNewer(const ServerObjectBase* cached) const {
    if (gameID != ZBServer::Server::GAME_ID) return false;
    return ServerObjectDocument::IsNewer(cached);
}

void GameSettings::AddMappings() {
    ServerObjectDocument::AddMappings();
    AddMapping("adPlacementProviderWaterfall", &GameSettings::adPlacementProviderWaterfall);
    AddMapping("adSettings", &GameSettings::adSettings);
    AddMapping("abGroup", &GameSettings::abGroup);
    // The key and the member are spelled differently; the key must stay as the backend writes it.
    AddMapping("analyticsSampling", &GameSettings::analitycsSamplingSettings);
    AddMapping("crossPromotionGlobalSettings", &GameSettings::crossPromotionSettings);
    AddMapping("firehoseSettings", &GameSettings::firehoseSettings);
    AddMapping("forceConnectionSettings", &GameSettings::forceConnectionSettings);
    AddMapping("gdpr", &GameSettings::gdpr);
    AddMapping("gameID", &GameSettings::gameID);
    AddMapping("idfaSettings", &GameSettings::idfaSettings);
    AddMapping("orvaneSettings", &GameSettings::orvaneSettings);
    AddMapping("links", &GameSettings::links);
    AddMapping("mutationHistorySettings", &GameSettings::mutationHistorySettings);
    AddMapping("pushNotificationInfos", &GameSettings::pushNotificationInfos);
    AddMapping("pushNotificationSettings", &GameSettings::pushNotificationSettings);
    AddMapping("ratingsSettings", &GameSettings::ratingsSettings);
    AddMapping("webImageSettings", &GameSettings::webImageSettings);
    AddMapping("tenjinAttributionSettings", &GameSettings::tenjinAttributionSettings);
    AddMapping("xPromoSettings", &GameSettings::xPromoSettings);
    AddMapping("loadGameSettings", &GameSettings::loadGameSettings);
    ProjectAddMappings();
}

// An override in a derived class replaces these two bindings unless it calls this method as well.
void GameSettings::ProjectAddMappings() {
    AddMapping("gameplaySettings", &GameSettings::gameplaySettings);
    AddMapping("offlineEarningsVideoRewardButton", &GameSettings::offlineEarningsVideoRewardButton);
}

}  // namespace ZBGameSettings::GameSettings
