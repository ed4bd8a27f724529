#pragma once
// The cross-promotion records of the game settings: download and display times of
// promoted creatives, and the promotion service's own switches.

#include <cstdint>
#include <string>

#include "backend/documents/ServerObjectBase.h"

namespace ZBGameSettings::GameSettings {

using ZBServer::Requests::ServerObjectBase;

class CrossPromotionSettings : public ServerObjectBase {
public:
    std::int64_t maxAdDownloadTime = 0;
    std::int64_t ambientImageBackupDisplayTime = 0;
    std::int64_t videoCacheExpireTime = 0;

protected:
    void AddMappings() override;
};

class XPromoSettings : public ServerObjectBase {
public:
    std::string privacyURL;
    std::int32_t testingAdsResetTime = 0;
    std::int32_t systemMemorySize = 0;
    std::string systemVersion;
    bool interstitialNoFillAllowed = false;
    bool rewardNoFillAllowed = false;
    bool simulationMode = false;

protected:
    void AddMappings() override;
};

}  // namespace ZBGameSettings::GameSettings
