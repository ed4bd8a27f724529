#pragma once
// The platform's push registration: once the device has registered for remote
// notifications it hands over a token, raised as GotNotificationToken on the main
// thread. The desktop has no push service, so it never registers and raises no
// token ("no token"), unless a test or a platform layer delivers one.

#include <string>

#include "engine/events/Event.h"

namespace Engine {

class World;

class PushNotifications {
public:
    // The world's service, made on first use.
    static PushNotifications& Of(World& world);

    Engine::Event<const std::string&> GotNotificationToken;

    // Asks the platform to register; the token, if any, comes through the event.
    void Register() { m_registrationAsked = true; }
    bool RegistrationAsked() const { return m_registrationAsked; }
    // The token the platform handed over; empty for "no token".
    const std::string& Token() const { return m_token; }
    // Delivers a token as the platform would (raised in the next frame).
    void DeliverToken(std::string token);

private:
    explicit PushNotifications(World& world) : m_world(world) {}
    friend class PushNotificationsSystem;

    World& m_world;
    std::string m_token;
    bool m_registrationAsked = false;
};

}  // namespace Engine
