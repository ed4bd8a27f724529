#pragma once
// The server group: the request queue, the client A/B tests and the player account.

#include <cstdint>
#include <string>

#include "core/registry/ServicesFwd.h"
#include "core/registry/ports/IServerService.h"

namespace ZBCore {

class ServerAccess {
public:
    using ErrorCallback = IServerService::ErrorCallback;
    using ResponseCallback = IServerService::ResponseCallback;

    ServerAccess(IServerService* server, ZBServer::Server::ClientABTestSystem* clientABTestSystem,
                 ZBServer::Server::PlayerHandler* playerHandler)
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
    // The client A/B tests come with their own module: no group yet.
    std::string GetClientABGroupIDFromTestID(const std::string& /*testID*/) const { return {}; }

    bool HasServer() const { return m_server != nullptr; }

private:
    IServerService* m_server;
    // Held for the A/B-test and player modules, which answer nothing yet (see above).
    [[maybe_unused]] ZBServer::Server::ClientABTestSystem* m_clientABTestSystem;
    [[maybe_unused]] ZBServer::Server::PlayerHandler* m_playerHandler;
};

}  // namespace ZBCore
