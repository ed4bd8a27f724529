/*
 * Ties the keys of the two cross-promotion records to their fields. The records are separate, and
 * GameSettings holds each under its own key, so one can be present while the other is null.
 */
#include "settings/document/CrossPromotionSettings.h"

namespace ZBGameSettings::GameSettings {

void CrossPromotionSettings::AddMappings() {
    AddMapping("maxAdDownloadTime", &CrossPromotionSettings::maxAdDownloadTime);
    // The key is shorter than the member's name. Spelling it like the member would stop the
    // backend's value from arriving and leave the time at 0.
    AddMapping("imageBackupDisplayTime", &CrossPromotionSettings::ambientImageBackupDisplayTime);
    AddMapping("videoCacheExpireTime", &CrossPromotionSettings::videoCacheExpireTime);
}

void XPromoSettings::AddMappings() {
    AddMapping("privacyURL", &XPromoSettings::privacyURL);
    AddMapping("testingAdsResetTime", &XPromoSettings::testingAdsResetTime);
    AddMapping("systemMemorySize", &XPromoSettings::systemMemorySize);
    AddMapping("systemVersion", &XPromoSettings::systemVersion);
    AddMapping("interstitialNoFillAllowed", &XPromoSettings::interstitialNoFillAllowed);
    AddMapping("rewardNoFillAllowed", &XPromoSettings::rewardNoFillAllowed);
    AddMapping("simulationMode", &XPromoSettings::simulationMode);
}

}  // namespace ZBGameSettings::GameSettings
