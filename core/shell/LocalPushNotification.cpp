#include "core/shell/LocalPushNotification.h"

#include "engine/log/Log.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/world/World.h"

namespace ZBCore {

void LocalPushNotification::Initialise() {
    CancelAll();
}

void LocalPushNotification::DoOnApplicationPause(bool pause) {
    if (!pause) {
        CancelAll();
        return;
    }
    // The reminder is the first of the game settings' pushNotificationInfos (timeInMilliSeconds,
    // localised title and message); until remote settings exist that list is missing, which disables it.
}

std::int32_t LocalPushNotification::SendLocalPushNotification(std::int64_t inMilisecons, const std::string& title,
                                                              const std::string& messageBody,
                                                              const std::string& cancelKey) {
    (void)cancelKey;  // the desktop schedule cancels everything at once
    if (inMilisecons <= 0) return -1;
    Engine::World* world = Engine::World::Active();
    if (!world) {
        Engine::Log::Error("LocalPushNotification", "no world: the notification is not scheduled");
        return -1;
    }
    return Engine::LocalNotifications::Of(*world).Schedule(static_cast<double>(inMilisecons) / 1000.0, title,
                                                           messageBody);
}

void LocalPushNotification::CancelAll() {
    if (Engine::World* world = Engine::World::Active()) Engine::LocalNotifications::Of(*world).CancelAll();
}

}  // namespace ZBCore
