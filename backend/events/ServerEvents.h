#pragma once
// The backend client's static event hub: the player was created or fetched, and an
// answer carried extra data. Subscribing is safe from any thread; raising happens
// on the main thread.

#include <memory>

#include "engine/events/Event.h"
#include "engine/json/JsonValue.h"

namespace ZBServer::Requests {
class Player;
}

namespace ZBServer::Events {

class ServerEvents {
public:
    using PlayerEvent = Engine::Event<const std::shared_ptr<Requests::Player>&>;
    using ExtraDataEvent = Engine::Event<const Engine::Json::Object&>;

    // NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): the backend client's event hub
    static inline PlayerEvent NewPlayer;
    static inline PlayerEvent GotPlayer;
    static inline ExtraDataEvent ExtraData;
    // NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

    static void SendNewPlayerEvent(const std::shared_ptr<Requests::Player>& player) { NewPlayer.Raise(player); }
    static void SendGotPlayerEvent(const std::shared_ptr<Requests::Player>& player) { GotPlayer.Raise(player); }
    static void SendExtraDataEvent(const Engine::Json::Object& extraData) { ExtraData.Raise(extraData); }
};

}  // namespace ZBServer::Events
