#pragma once
// The server group: the request queue, the client A/B tests and the player account.

#include <cstdint>
#include <string>

#include "core/registry/ServicesFwd.h"
#include "core/registry/ports/IClientABTestService.h"
#include "core/registry/ports/IServerService.h"

namespace ZBCore {

class ServerAccess {
public:
    using ErrorCallback = IServerService::ErrorCallback;
    using ResponseCallback = IServerService::ResponseCallback;

    ServerAccess(IServerService* server, IClientABTestService* clientABTestSystem,
                 ZBServer::Player::PlayerHandler* playerHandler)
        : m_server(server), m_clientABTestSystem(clientABTestSystem), m_playerHandler(playerHandler) {}

    // Queues the call and answers its queue key. Without a request queue nothing is
    // sent, no callback runs and the key is empty.
    std::string AddRequest(const ZBServer::Requests::Request& request, const std::string& groupId,
                           ErrorCallback errorCallback, ResponseCallback finishedCallback,
                           ResponseCallback cacheCallback = {}, std::int64_t cacheTimeout = 0,
                           float responseTimeout = -1.0f);
    void WriteOutCache();
    bool GetHasAuthPlayer() const;
    std::string GetPlayerID() const;
    std::string GetInstallID() const;
    bool GetIsLiveEnvironment() const;
    // The group's clientID stored for the test; empty for a test never assigned (or
    // without the A/B test system).
    std::string GetClientABGroupIDFromTestID(const std::string& testID) const;

    bool HasServer() const { return m_server != nullptr; }
    ZBServer::Player::PlayerHandler* GetPlayerHandler() const { return m_playerHandler; }

private:
    IServerService* m_server;
    IClientABTestService* m_clientABTestSystem;
    ZBServer::Player::PlayerHandler* m_playerHandler;
};

}  // namespace ZBCore
