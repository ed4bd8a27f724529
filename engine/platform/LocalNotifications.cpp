/*
 * Keeps a world's scheduled notifications in a list held by a world system that is made on first
 * use. Nothing counts the delays down: entries stay in the list until CancelAll empties it.
 */
#include "engine/platform/LocalNotifications.h"

#include <fmt/format.h>

#include <memory>

#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "engine/world/WorldSystem.h"

namespace Engine {
namespace {
class LocalNotificationsSystem final : public WorldSystem {
public:
    LocalNotifications notifications;
};
}  // namespace

LocalNotifications& LocalNotifications::Of(World& world) {
    if (auto* system = world.GetSystem<LocalNotificationsSystem>()) return system->notifications;
    return world.AddSystem(std::make_unique<LocalNotificationsSystem>()).notifications;
}

std::int32_t LocalNotifications::Schedule(double delaySeconds, const std::string& title, const std::string& body) {
    // The counter is not reset by CancelAll, so ids are not reused: after two notifications and a
    // cancel, the next one gets 3.
    const std::int32_t id = m_nextId++;
    m_scheduled.push_back({id, delaySeconds, title, body});
    // Title and body are the game's own localised texts; the line says what would be shown.
    Log::Info("LocalNotifications", fmt::format("notification {} in {:.0f} s: \"{}\"", id, delaySeconds, title));
    return id;
}

void LocalNotifications::CancelAll() {
    m_scheduled.clear();
}

}  // namespace Engine
