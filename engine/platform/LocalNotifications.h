#pragma once
// Notifications the device shows later, while the game is in the background: one is
// scheduled with a delay, a title and a body, and all are cancelled when the game
// comes back. The desktop has no such service, so this layer keeps the world's
// schedule (for the game and its tests) and logs each scheduled notification in one
// line.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class World;

struct ScheduledNotification {
    std::int32_t id = 0;
    double delaySeconds = 0.0;
    std::string title;
    std::string body;
};

class LocalNotifications {
public:
    // The world's schedule, made on first use.
    static LocalNotifications& Of(World& world);

    // Answers the new notification's id (>= 1).
    std::int32_t Schedule(double delaySeconds, const std::string& title, const std::string& body);
    void CancelAll();
    const std::vector<ScheduledNotification>& Scheduled() const { return m_scheduled; }

private:
    std::vector<ScheduledNotification> m_scheduled;
    std::int32_t m_nextId = 1;
};

}  // namespace Engine
