#pragma once
// The records of the game settings about prompting the player: local notifications
// when the app goes to the background, push registration, and the rating prompt.

#include <cstdint>
#include <string>

#include "backend/documents/ServerObjectBase.h"

namespace ZBGameSettings::GameSettings {

using ZBServer::Requests::ServerObjectBase;

class PushNotificationInfo : public ServerObjectBase {
public:
    std::int64_t timeInMilliSeconds = 0;
    std::string title;    // a localisation key
    std::string message;  // a localisation key

protected:
    void AddMappings() override;
};

class PushNotificationSettings : public ServerObjectBase {
public:
    bool registerForNotifications = false;
    std::int32_t bootsRequired = 0;
    std::int32_t sessionsRequired = 0;
    std::int32_t playsRequired = 0;

protected:
    void AddMappings() override;
};

class RatingsSettings : public ServerObjectBase {
public:
    bool enabled = false;
    bool native = true;
    std::int32_t ratingReviewThreshold = 4;
    std::int32_t showAfterXGames = 2;

protected:
    void AddMappings() override;
};

class RatingExtension {
public:
    static bool GetRatingEnabled(const RatingsSettings& ratingsSettings) { return ratingsSettings.enabled; }
};

}  // namespace ZBGameSettings::GameSettings
