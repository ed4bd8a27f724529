/*
 * Maps the keys of the advertising records to the members that hold their values. Each record
 * lists its own fields in AddMappings, and AdSettings reaches two of the other records through its
 * nested fields. No value is checked or converted here, so ranges and units are a matter for
 * whoever reads the records. A new member needs a line here as well as its declaration.
 */
#include "settings/document/AdvertisingSettings.h"

namespace ZBGameSettings::GameSettings {

void AdPlacementProviderWaterfall::AddMappings() {
    AddMapping("interstitial", &AdPlacementProviderWaterfall::interstitial);
    AddMapping("playable", &AdPlacementProviderWaterfall::playable);
    AddMapping("reward", &AdPlacementProviderWaterfall::reward);
    AddMapping("banner", &AdPlacementProviderWaterfall::banner);
}

void InterstitialLocation::AddMappings() {
    AddMapping("location", &InterstitialLocation::location);
    AddMapping("canShow", &InterstitialLocation::canShow);
    AddMapping("cooldown", &InterstitialLocation::cooldown);
}

void RewardAdBlockerSettings::AddMappings() {
    AddMapping("enabled", &RewardAdBlockerSettings::enabled);
    AddMapping("duration", &RewardAdBlockerSettings::duration);
    AddMapping("overtimeToKill", &RewardAdBlockerSettings::overtimeToKill);
    AddMapping("retryInterval", &RewardAdBlockerSettings::retryInterval);
}

void AdSettings::AddMappings() {
    // This key ends in "CoolDown" and the next one in "Cooldown"; the spellings differ on purpose
    // of the data format, so keep each as it stands.
    AddMapping("interstitialGlobalCoolDown", &AdSettings::interstitialGlobalCoolDown);
    AddMapping("rewardAdInterstitialCooldown", &AdSettings::rewardAdInterstitialCooldown);
    AddMapping("firstTimeInterstitialStartDelay", &AdSettings::firstTimeInterstitialStartDelay);
    AddMapping("interstitialStartDelay", &AdSettings::interstitialStartDelay);
    AddMapping("bannerCountUpTime", &AdSettings::bannerCountUpTime);
    AddMapping("regularBannersEnabled", &AdSettings::regularBannersEnabled);
    AddMapping("rectangularBannersEnabled", &AdSettings::rectangularBannersEnabled);
    // An array of references to InterstitialLocation: the fields of one location are mapped in
    // that class, not here.
    AddMapping("interstitialLocationSettings", &AdSettings::interstitialLocationSettings);
    AddMapping("rewardAdBlockerSettings", &AdSettings::rewardAdBlockerSettings);
}

}  // namespace ZBGameSettings::GameSettings
