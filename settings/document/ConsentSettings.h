#pragma once
// The consent records of the game settings: when and where the consent prompt shows
// (GDPR) and how the advertising-tracking question is asked (ZBIDFASettings).

#include <cstdint>
#include <string>

#include "backend/documents/ServerObjectBase.h"

namespace ZBGameSettings::GameSettings {

using ZBServer::Requests::ServerArray;
using ZBServer::Requests::ServerObjectBase;

class GDPR : public ServerObjectBase {
public:
    GDPR();

    bool enabled = false;
    std::int32_t bootsRequired = 0;
    std::int32_t sessionsRequired = 0;
    bool allowNoConsent = false;
    ServerArray<std::string> euCountries;  // the 29 countries of the consent rules until the settings say otherwise
    bool useAltText = false;
    bool nativeRating = false;
    bool useOneTapGDPRPopUp = false;
    std::int32_t showGDPRReminderEveryX = 2;
    bool isReminderLocationTopOfScreen = false;
    bool isReminderLocationMiddleOfScreen = false;
    bool isGDPRReminderAutoClose = false;
    float gdprAutoCloseTimer = 0.0f;
    float interstitialGlobalCoolDownNoConsentMultiplier = 1.0f;
    std::string privacyPolicyLink;

protected:
    void AddMappings() override;
};

class ZBIDFASettings : public ServerObjectBase {
public:
    bool delayGDPRshow = false;
    bool enabled = true;
    bool showOnBoot = true;
    bool softForceAccept = true;
    bool showSoftMessage = true;
    bool useZembleStyleOnSoft = true;
    bool showOnOldOS = true;

protected:
    void AddMappings() override;
};

}  // namespace ZBGameSettings::GameSettings
