/*
 * Ties the keys of the notification and rating records to their fields. The root document holds a
 * list of PushNotificationInfo, but a single PushNotificationSettings and a single
 * RatingsSettings.
 */
#include "settings/document/PromptSettings.h"

namespace ZBGameSettings::GameSettings {

void PushNotificationInfo::AddMappings() {
    // The key fixes the unit: one hour is sent as 3600000.
    AddMapping("timeInMilliSeconds", &PushNotificationInfo::timeInMilliSeconds);
    AddMapping("title", &PushNotificationInfo::title);
    AddMapping("message", &PushNotificationInfo::message);
}

void PushNotificationSettings::AddMappings() {
    AddMapping("registerForNotifications", &PushNotificationSettings::registerForNotifications);
    AddMapping("bootsRequired", &PushNotificationSettings::bootsRequired);
    AddMapping("sessionsRequired", &PushNotificationSettings::sessionsRequired);
    AddMapping("playsRequired", &PushNotificationSettings::playsRequired);
}

// GameSettings constructs this record itself, so without an answer enabled reads false, with a
// threshold of 4.
void RatingsSettings::AddMappings() {
    AddMapping("enabled", &RatingsSettings::enabled);
    AddMapping("native", &RatingsSettings::native);
    AddMapping("ratingReviewThreshold", &RatingsSettings::ratingReviewThreshold);
    AddMapping("showAfterXGames", &RatingsSettings::showAfterXGames);
}

}  // namespace ZBGameSettings::GameSettings
