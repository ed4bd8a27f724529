/*
 * Holds a world's push service and passes a delivered token through the world's queue to the
 * event.
 */
#include "engine/platform/PushNotifications.h"

#include <memory>

#include "engine/world/World.h"
#include "engine/world/WorldSystem.h"

namespace Engine {

// Kept out of an unnamed namespace so that it matches the friend declaration that opens the
// private constructor.
class PushNotificationsSystem final : public WorldSystem {
public:
    explicit PushNotificationsSystem(World& world) : service(world) {}
    PushNotifications service;
};

PushNotifications& PushNotifications::Of(World& world) {
    if (auto* system = world.GetSystem<PushNotificationsSystem>()) return system->service;
    return world.AddSystem(std::make_unique<PushNotificationsSystem>(world)).service;
}

void PushNotifications::DeliverToken(std::string token) {
    m_world.Post([this, token = std::move(token)] {
        // Stored before raising, so handlers calling Token see the new value.
        m_token = token;
        GotNotificationToken.Raise(m_token);
    });
}

}  // namespace Engine
