/*
 * Ties the keys of six small records to their fields, one AddMappings per record. Each call pairs
 * a key string with a member pointer, so the string is the contract with the backend and the
 * member can be renamed freely. Nothing here checks or converts a value.
 */
#include "settings/document/AppSettings.h"

namespace ZBGameSettings::GameSettings {

void ForceConnectionSettings::AddMappings() {
    AddMapping("showAfterXBoots", &ForceConnectionSettings::showAfterXBoots);
    AddMapping("showAfterXSessions", &ForceConnectionSettings::showAfterXSessions);
    AddMapping("showAfterXGames", &ForceConnectionSettings::showAfterXGames);
    AddMapping("enabled", &ForceConnectionSettings::enabled);
}

void OrvaneSettings::AddMappings() {
    AddMapping("productCodeForLocaleIOS", &OrvaneSettings::productCodeForLocaleIOS);
}

void Links::AddMappings() {
    AddMapping("appstoreIOSURL", &Links::appstoreIOSURL);
    AddMapping("appstoreAndroidURL", &Links::appstoreAndroidURL);
    AddMapping("publishingLink", &Links::publishingLink);
    AddMapping("publishingBannerURI", &Links::publishingBannerURI);
}

// The field starts at 1000, so a loadGameSettings record that arrives without this key still asks
// for a wait of one second, while an explicit 0 is a different setting.
void LoadGameSettings::AddMappings() {
    AddMapping("timeoutOnSubsequentBoots", &LoadGameSettings::timeoutOnSubsequentBoots);
}

void MutationHistorySettings::AddMappings() {
    AddMapping("defaultTimeOut", &MutationHistorySettings::defaultTimeOut);
    AddMapping("defaultPositiveMutationsCount", &MutationHistorySettings::defaultPositiveMutationsCount);
}

void WebImageSettings::AddMappings() {
    AddMapping("imageCacheTimeout", &WebImageSettings::imageCacheTimeout);
}

}  // namespace ZBGameSettings::GameSettings
