/*
 * Reports the forced upgrade when the pop-up starts and opens the store page named by the settings
 * current at the moment of the press.
 */
#include "settings/popups/PopupForceUpgrade.h"

#include "core/CoreVersion.h"
#include "core/registry/Zemble.h"
#include "engine/log/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/world/World.h"
#include "settings/document/GameSettings.h"

namespace ZBServer::Server {

void PopupForceUpgrade::Start() {
    // Without an analytics group the pop-up still works; the event is just not sent.
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Zezarude::Analytics()) {
        analytics->SendEvent("forced_upgrade_popup", "game_edition_version",
                             Engine::Json::Value(ZBCore::APPLICATION_VERSION));
    }
}

void PopupForceUpgrade::OnUpgradePressed() {
    const std::shared_ptr<const ZBGameSettings::GameSettings::GameSettings> settings =
        ZBCore::Zemble::GetGameSettings();
    // Missing settings, missing links and an empty address all end as an empty string, so one
    // check below covers them.
    const std::string url = settings && settings->links ? settings->links->appstoreAndroidURL : std::string();
    if (url.empty()) {
        Engine::Log::Error("PopupForceUpgrade", "the game settings name no store page (links.appstoreAndroidURL)");
        return;
    }
    Engine::UrlOpener::Of(GetWorld()).Open(url);
}

}  // namespace ZBServer::Server
