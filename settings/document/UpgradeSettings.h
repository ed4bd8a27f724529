#pragma once
// The tuning of one upgrade: how its cost and value grow, when it is capped, when it
// decays and when a free upgrade is offered. The game settings document carries none
// under any key; the upgrades module receives these records.

#include <cstdint>
#include <string>

#include "backend/documents/ServerObjectBase.h"

namespace ZBGameSettings::GameSettings {

using ZBServer::Requests::ServerObjectBase;
using ZBServer::Requests::ServerRef;

class UpgradeSettings : public ServerObjectBase {
public:
    class Cost : public ServerObjectBase {
    public:
        bool exponential = false;
        bool quadratic = false;
        std::int64_t initialValue = 0;
        float increaseValue = 0.0f;
        std::int32_t numberOfUpgradesUnaffordableBeforeFreeOffer = -1;
        std::string videoRewardAdLocation;
        std::int32_t gamesPlayedThisBootBeforeAdsOffered = 0;
        bool adPersistsWhenIgnored = false;
        std::int32_t attemptsWhilstAvailableBeforeUpgradeHint = -1;
        bool forceUpgradeOnHint = true;
        std::int32_t freeUpgradeAfterUpgradingChance = 100;

    protected:
        void AddMappings() override;
    };

    class Value : public ServerObjectBase {
    public:
        bool exponential = false;
        bool quadratic = false;
        float initialValue = 0.0f;
        float increaseValue = 0.0f;

    protected:
        void AddMappings() override;
    };

    class DecaySettings : public ServerObjectBase {
    public:
        float minValue = 0.0f;
        float maxValue = 0.0f;
        float decay = 0.0f;
        bool enabled = false;

    protected:
        void AddMappings() override;
    };

    class LevelCapSettings : public ServerObjectBase {
    public:
        bool isCapped = false;
        bool cappedInternal = false;
        std::int32_t maxLevel = 0;

    protected:
        void AddMappings() override;
    };

    std::string costFormat;
    std::string benefitFormat;
    std::string upgradeName;
    ServerRef<Cost> cost;
    ServerRef<Value> value;
    ServerRef<LevelCapSettings> levelCapSettings;
    std::int64_t minTimeAway = 0;
    std::int64_t maxTimeAway = 0;
    bool freeUpgradeAfterUpgrading = false;
    std::int32_t order = -1;
    ServerRef<DecaySettings> decaySettings;

protected:
    void AddMappings() override;
};

}  // namespace ZBGameSettings::GameSettings
