/*
 * Ties the keys of one upgrade's tuning to its fields. UpgradeSettings is the parent: its cost,
 * value, levelCapSettings and decaySettings keys lead to nested records that bind their own keys,
 * and each reference is null until its key arrives. Only the binding is here; no cost or value is
 * worked out.
 */
#include "settings/document/UpgradeSettings.h"

namespace ZBGameSettings::GameSettings {

// Both growth flags start false and can be sent true together, as the binding does not make them
// exclude each other. Two of the counts start at -1 rather than 0, so a missing key can be told
// from a sent 0.
void UpgradeSettings::Cost::AddMappings() {
    AddMapping("exponential", &Cost::exponential);
    AddMapping("quadratic", &Cost::quadratic);
    AddMapping("initialValue", &Cost::initialValue);
    AddMapping("increaseValue", &Cost::increaseValue);
    AddMapping("numberOfUpgradesUnaffordableBeforeFreeOffer", &Cost::numberOfUpgradesUnaffordableBeforeFreeOffer);
    AddMapping("videoRewardAdLocation", &Cost::videoRewardAdLocation);
    AddMapping("gamesPlayedThisBootBeforeAdsOffered", &Cost::gamesPlayedThisBootBeforeAdsOffered);
    AddMapping("adPersistsWhenIgnored", &Cost::adPersistsWhenIgnored);
    AddMapping("attemptsWhilstAvailableBeforeUpgradeHint", &Cost::attemptsWhilstAvailableBeforeUpgradeHint);
    AddMapping("forceUpgradeOnHint", &Cost::forceUpgradeOnHint);
    AddMapping("freeUpgradeAfterUpgradingChance", &Cost::freeUpgradeAfterUpgradingChance);
}

// Shares four key names with Cost, but initialValue is a float here and a 64-bit integer there, so
// the two records are not interchangeable.
void UpgradeSettings::Value::AddMappings() {
    AddMapping("exponential", &Value::exponential);
    AddMapping("quadratic", &Value::quadratic);
    AddMapping("initialValue", &Value::initialValue);
    AddMapping("increaseValue", &Value::increaseValue);
}

void UpgradeSettings::DecaySettings::AddMappings() {
    AddMapping("minValue", &DecaySettings::minValue);
    AddMapping("maxValue", &DecaySettings::maxValue);
    AddMapping("decay", &DecaySettings::decay);
    AddMapping("enabled", &DecaySettings::enabled);
}

// The cap has its own flags beside the number: maxLevel starts at 0 with isCapped false, so a 0
// alone does not mean a cap at level 0.
void UpgradeSettings::LevelCapSettings::AddMappings() {
    AddMapping("isCapped", &LevelCapSettings::isCapped);
    AddMapping("cappedInternal", &LevelCapSettings::cappedInternal);
    AddMapping("maxLevel", &LevelCapSettings::maxLevel);
}

void UpgradeSettings::AddMappings() {
    AddMapping("costFormat", &UpgradeSettings::costFormat);
    AddMapping("benefitFormat", &UpgradeSettings::benefitFormat);
    AddMapping("upgradeName", &UpgradeSettings::upgradeName);
    AddMapping("cost", &UpgradeSettings::cost);
    AddMapping("value", &UpgradeSettings::value);
    AddMapping("levelCapSettings", &UpgradeSettings::levelCapSettings);
    AddMapping("minTimeAway", &UpgradeSettings::minTimeAway);
    AddMapping("maxTimeAway", &UpgradeSettings::maxTimeAway);
    // This switch sits on the upgrade, while the chance that goes with its name,
    // freeUpgradeAfterUpgradingChance, sits in the cost record and starts at 100.
    AddMapping("freeUpgradeAfterUpgrading", &UpgradeSettings::freeUpgradeAfterUpgrading);
    AddMapping("order", &UpgradeSettings::order);
    AddMapping("decaySettings", &UpgradeSettings::decaySettings);
}

}  // namespace ZBGameSettings::GameSettings
