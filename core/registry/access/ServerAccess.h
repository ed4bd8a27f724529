#pragma once
// The server group: the request queue, the client A/B tests and the player account.

#include <functional>
#include <memory>
#include <string>

#include "core/registry/ServiceTypes.h"
#include "engine/json/JsonValue.h"

namespace ZBCore {

class ServerAccess {
public:
    using ErrorCallback = std::function<void(const Engine::Json::Object& error)>;
    using ResponseCallback = std::function<void(const ZBServer::Server::ResponseObjectHandler& response)>;

    ServerAccess(ZBServer::Server::Server* server, ZBServer::Server::ClientABTestSystem* clientABTestSystem,
                 ZBServer::Server::PlayerHandler* playerHandler)
        : m_server(server), m_clientABTestSystem(clientABTestSystem), m_playerHandler(playerHandler) {}

    // No request queue yet: nothing is sent, no callback runs, and the key is empty.
    std::string AddRequest(const std::shared_ptr<ZBServer::Requests::Request>& /*request*/,
                           const std::string& /*groupId*/, const ErrorCallback& /*errorCallback*/,
                           const ResponseCallback& /*finishedCallback*/, const ResponseCallback& /*cacheCallback*/ = {},
                           int /*cacheTimeout*/ = 0, float /*responseTimeout*/ = -1.0f) {
        return {};
    }
    void WriteOutCache() {}
    bool GetHasAuthPlayer() const { return false; }
    std::string GetPlayerID() const { return {}; }
    std::string GetInstallID() const { return {}; }
    bool GetIsLiveEnvironment() const { return false; }
    std::string GetClientABGroupIDFromTestID(const std::string& /*testID*/) const { return {}; }

    bool HasServer() const { return m_server != nullptr; }

private:
    ZBServer::Server::Server* m_server;
    ZBServer::Server::ClientABTestSystem* m_clientABTestSystem;
    ZBServer::Server::PlayerHandler* m_playerHandler;
};

}  // namespace ZBCore
