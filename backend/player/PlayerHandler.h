#pragma once
// Makes sure a backend player exists for this installation: creates one on the first
// start (with the client A/B groups, the locale and the vendor id), fetches it on
// later starts, keeps its record up to date with the hashed advertising id and the
// push token, remembers the segments the backend sends, and announces the player
// through ServerEvents (NewPlayer after a create, GotPlayer after a read).
//
// The advertising id is hashed (MD5 of its upper-case text) and never sent when it
// is all zeros (tracking limited); the hash still goes to analytics.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/player/PlayerServer.h"
#include "core/analytics/AnalyticsTypes.h"
#include "core/analytics/schemas/AnalyticsSchemas.h"
#include "engine/events/Subscription.h"

namespace Engine {
class AdvertisingIdentifier;
class CrashReporter;
class PushNotifications;
}  // namespace Engine

namespace ZBServer::ClientAB {
class ClientABTestSystem;
}

namespace ZBServer::Player {

class PlayerHandler : public PlayerServer::IDelegate {
public:
    // What the handler needs of the platform beside the queue. Any may be null.
    struct Platform {
        std::function<std::string()> languageCode;  // the device settings' language code
        Engine::AdvertisingIdentifier* advertisingIdentifier = nullptr;
        Engine::PushNotifications* pushNotifications = nullptr;
        Engine::CrashReporter* crashReporter = nullptr;
        // What the new player's analytics record says about the device.
        std::function<ZBAnalytics::DeviceDescription()> deviceDescription;
    };

    PlayerHandler() = default;
    ~PlayerHandler() override = default;
    PlayerHandler(const PlayerHandler&) = delete;
    PlayerHandler& operator=(const PlayerHandler&) = delete;

    // Subscribes to the push token and the backend's extra data, then creates or
    // fetches the player. `server` and the platform services must outlive this handler.
    void Initialise(ZBServer::Server::Server& server, Platform platform,
                    ZBServer::ClientAB::ClientABTestSystem* clientABTestSystem);
    // No stored player id: create one with the groups the A/B tests assign; otherwise
    // fetch the stored one.
    void CreateOrGetPlayer(ZBServer::ClientAB::ClientABTestSystem* clientABTestSystem);

    // PlayerServer::IDelegate
    void PlayerCreated(const PlayerServer::PlayerPtr& player) override;
    void HandlePlayer(const PlayerServer::PlayerPtr& player, const PlayerServer::HandlerPtr& handler) override;
    void Error() override {}

    // The device granted advertising permission: ask for the identifier again.
    void HandleIDFAReceived(bool trackingEnabled);
    void GotAdvertisingIdentifier(const std::string& advertisingId, bool trackingEnabled, const std::string& error);
    void GotNotificationToken(const std::string& token);
    // Keeps "segment_ids" of the backend's extra data when it is an array.
    void UpdatePlayerSegments(const Engine::Json::Object& extraData);

    const PlayerServer::PlayerPtr& GetPlayer() const { return m_player; }
    const std::vector<std::string>& GetSegmentIDs() const { return m_segmentIDs; }
    // The parameters of the "player_created" analytics event for `player`.
    std::vector<ZBCore::Param> PlayerCreatedEventParams(const Requests::Player& player) const;

private:
    void SetPlayer(const PlayerServer::PlayerPtr& player);
    void RequestAdvertisingIdentifier();

    ZBServer::Server::Server* m_server = nullptr;
    std::unique_ptr<PlayerServer> m_playerServer;
    PlayerServer::PlayerPtr m_player;
    bool m_requestedAdvertisingIDThisBoot = false;
    std::vector<std::string> m_segmentIDs;
    Platform m_platform;
    Engine::Subscription m_onNotificationToken;
    Engine::Subscription m_onExtraData;
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

}  // namespace ZBServer::Player
