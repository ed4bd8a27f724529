#pragma once
// The advertising records of the game settings: which providers serve each kind of
// ad, and when interstitials and banners may show. No advertisement is ever shown in
// this game; the records are carried for the services that would read them.

#include <cstdint>
#include <string>

#include "backend/documents/ServerObjectBase.h"

namespace ZBGameSettings::GameSettings {

using ZBServer::Requests::ServerArray;
using ZBServer::Requests::ServerObjectBase;
using ZBServer::Requests::ServerRef;

class AdPlacementProviderWaterfall : public ServerObjectBase {
public:
    ServerArray<std::string> interstitial;
    ServerArray<std::string> playable;
    ServerArray<std::string> reward;
    ServerArray<std::string> banner;

protected:
    void AddMappings() override;
};

class InterstitialLocation : public ServerObjectBase {
public:
    std::string location;
    bool canShow = false;
    std::int64_t cooldown = 0;

protected:
    void AddMappings() override;
};

class RewardAdBlockerSettings : public ServerObjectBase {
public:
    bool enabled = false;
    std::int64_t duration = 0;
    std::int64_t overtimeToKill = 0;
    std::int64_t retryInterval = 0;

protected:
    void AddMappings() override;
};

class AdSettings : public ServerObjectBase {
public:
    std::int64_t interstitialGlobalCoolDown = 0;
    std::int64_t rewardAdInterstitialCooldown = 0;
    std::int64_t firstTimeInterstitialStartDelay = 0;
    std::int64_t interstitialStartDelay = 0;
    std::int64_t bannerCountUpTime = 0;
    bool regularBannersEnabled = true;
    bool rectangularBannersEnabled = false;
    ServerArray<ServerRef<InterstitialLocation>> interstitialLocationSettings;
    ServerRef<RewardAdBlockerSettings> rewardAdBlockerSettings;

protected:
    void AddMappings() override;
};

}  // namespace ZBGameSettings::GameSettings
