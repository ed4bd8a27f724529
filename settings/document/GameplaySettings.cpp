/*
 * Ties the keys of the gameplay economy and the offline-earnings button to their fields.
 * GameplaySettings is the parent of the prize box, cosmetic and progress reward records, and its
 * binding ends with a hook for further keys. VideoRewardButtonSettings stands apart: the root
 * document holds it beside GameplaySettings, not inside it.
 */
#include "settings/document/GameplaySettings.h"

namespace ZBGameSettings::GameSettings {

void PrizeBoxSettings::AddMappings() {
    AddMapping("giveKeyEveryX", &PrizeBoxSettings::giveKeyEveryX);
    AddMapping("prizeOrder", &PrizeBoxSettings::prizeOrder);
    // CosmeticSettings uses the same key for a list of strings, while this one takes integers. The
    // two lists sit in different records, so the keys do not clash, but a value cannot be moved
    // from one to the other unchanged.
    AddMapping("cosmeticUnlockOrder", &PrizeBoxSettings::cosmeticUnlockOrder);
    AddMapping("adLocation", &PrizeBoxSettings::adLocation);
    AddMapping("timeBeforeNoThanksAppears", &PrizeBoxSettings::timeBeforeNoThanksAppears);
    AddMapping("forceCosmeticAfterX", &PrizeBoxSettings::forceCosmeticAfterX);
    AddMapping("repeatLastXPrizeOrder", &PrizeBoxSettings::repeatLastXPrizeOrder);
    AddMapping("enabled", &PrizeBoxSettings::enabled);
    AddMapping("repeatLastCosmeticUnlockOrder", &PrizeBoxSettings::repeatLastCosmeticUnlockOrder);
    AddMapping("prizeOrderScalar", &PrizeBoxSettings::prizeOrderScalar);
}

void CosmeticSettings::AddMappings() {
    AddMapping("cosmeticUnlockOrder", &CosmeticSettings::cosmeticUnlockOrder);
    AddMapping("unlockEveryLevel", &CosmeticSettings::unlockEveryLevel);
    AddMapping("timeBeforeMissOutShown", &CosmeticSettings::timeBeforeMissOutShown);
}

void ProgressRewardSettings::AddMappings() {
    AddMapping("progressTowardsRewardDefault", &ProgressRewardSettings::progressTowardsRewardDefault);
    AddMapping("progressTowardsRewardOverride", &ProgressRewardSettings::progressTowardsRewardOverride);
    AddMapping("fillLerpTime", &ProgressRewardSettings::fillLerpTime);
    // The switch is called isEnabled here and enabled in the prize box record. Sending the other
    // spelling would leave the reward at its default, off.
    AddMapping("isEnabled", &ProgressRewardSettings::isEnabled);
    AddMapping("useRewardAd", &ProgressRewardSettings::useRewardAd);
    AddMapping("adLocation", &ProgressRewardSettings::adLocation);
    AddMapping("timeBeforeNoThanksShown", &ProgressRewardSettings::timeBeforeNoThanksShown);
    AddMapping("stillLockedContinueTime", &ProgressRewardSettings::stillLockedContinueTime);
}

void GameplaySettings::AddMappings() {
    AddMapping("repeatLastXLevels", &GameplaySettings::repeatLastXLevels);
    AddMapping("prizeBoxSettings", &GameplaySettings::prizeBoxSettings);
    AddMapping("cosmeticSettings", &GameplaySettings::cosmeticSettings);
    AddMapping("progressRewardSettings", &GameplaySettings::progressRewardSettings);
    // A derived class adds its keys by overriding this hook, and the bindings above stay in force
    // without a call to the base.
    GameplayAddMappings();
}

void VideoRewardButtonSettings::AddMappings() {
    AddMapping("adLocationDouble", &VideoRewardButtonSettings::adLocationDouble);
    AddMapping("adLocationTriple", &VideoRewardButtonSettings::adLocationTriple);
    // The type travels as free text and is stored as it comes; no check here limits it to known
    // names.
    AddMapping("earningsType", &VideoRewardButtonSettings::earningsType);
    AddMapping("ignoreDoubleTargetShowTriple", &VideoRewardButtonSettings::ignoreDoubleTargetShowTriple);
    AddMapping("collectButtonDelayTime", &VideoRewardButtonSettings::collectButtonDelayTime);
    AddMapping("doubleTripleButtonDelayTime", &VideoRewardButtonSettings::doubleTripleButtonDelayTime);
    AddMapping("resetDoubleIgnoreCount", &VideoRewardButtonSettings::resetDoubleIgnoreCount);
}

}  // namespace ZBGameSettings::GameSettings
