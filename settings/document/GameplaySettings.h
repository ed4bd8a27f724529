/*
 * Holds plain data records with code defaults, each of which lists its keys in AddMappings.
 * GameplaySettings refers to three of the others, and those references can be null on their own.
 * Lists start empty and the feature switches start off, so a record that arrives with few keys
 * does little until more are sent.
 */
#pragma once
// The game-specific records of the game settings: the gameplay economy (prize boxes,
// cosmetics, progress rewards) and the offline-earnings reward button.

#include <cstdint>
#include <string>

#include "backend/documents/ServerObjectBase.h"

namespace ZBGameSettings::GameSettings {

using ZBServer::Requests::ServerArray;
using ZBServer::Requests::ServerObjectBase;
using ZBServer::Requests::ServerRef;

class PrizeBoxSettings : public ServerObjectBase {
public:
    std::int32_t giveKeyEveryX = 0;
    ServerArray<std::int32_t> prizeOrder;
    ServerArray<std::int32_t> cosmeticUnlockOrder;  // indexes, unlike the cosmetics' own order of ids
    std::string adLocation;
    std::int64_t timeBeforeNoThanksAppears = 0;
    std::int32_t forceCosmeticAfterX = 0;
    std::int32_t repeatLastXPrizeOrder = 0;
    bool enabled = false;
    std::int32_t repeatLastCosmeticUnlockOrder = 0;
    // Starts at 1, unlike the other numbers of this record, which start at 0.
    float prizeOrderScalar = 1.0f;

protected:
    void AddMappings() override;
};

class CosmeticSettings : public ServerObjectBase {
public:
    ServerArray<std::string> cosmeticUnlockOrder;
    // This and the next field start above zero, so a cosmetics record sent with only its unlock
    // order still carries a level step of 3 and a time of 1000.
    std::int32_t unlockEveryLevel = 3;
    std::int32_t timeBeforeMissOutShown = 1000;

protected:
    void AddMappings() override;
};

class ProgressRewardSettings : public ServerObjectBase {
public:
    std::int32_t progressTowardsRewardDefault = 0;
    ServerArray<std::int32_t> progressTowardsRewardOverride;
    std::int64_t fillLerpTime = 0;
    bool isEnabled = false;
    bool useRewardAd = false;
    std::string adLocation;
    std::int64_t timeBeforeNoThanksShown = 0;
    std::int64_t stillLockedContinueTime = 0;

protected:
    void AddMappings() override;
};

class GameplaySettings : public ServerObjectBase {
public:
    std::int32_t repeatLastXLevels = 0;
    // Each of these three stays null until its own key arrives. A gameplay record holding only
    // repeatLastXLevels has none of them, so check each before reading it, even when
    // gameplaySettings itself is present.
    ServerRef<PrizeBoxSettings> prizeBoxSettings;
    ServerRef<CosmeticSettings> cosmeticSettings;
    ServerRef<ProgressRewardSettings> progressRewardSettings;

protected:
    void AddMappings() override;
    // The game's own extension point; this game binds nothing more.
    virtual void GameplayAddMappings() {}
};

class VideoRewardButtonSettings : public ServerObjectBase {
public:
    std::string adLocationDouble;
    std::string adLocationTriple;
    std::string earningsType;
    // A count, not a switch, despite the wording; the yes-or-no field of this record is
    // resetDoubleIgnoreCount.
    std::int32_t ignoreDoubleTargetShowTriple = 0;
    std::int64_t collectButtonDelayTime = 0;
    std::int64_t doubleTripleButtonDelayTime = 0;
    bool resetDoubleIgnoreCount = false;

protected:
    void AddMappings() override;
};

}  // namespace ZBGameSettings::GameSettings
