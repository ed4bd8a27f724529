#pragma once
// The player calls: create (the one call made before a player exists), read, update,
// update the acquisition record and social login. Create and read go to the given
// queue; the others go through the facade's server group. Each answers the queue key
// (empty when there was nowhere to send the call).

#include <optional>
#include <string>

#include "backend/requests/PlayerOptions.h"
#include "backend/server/Server.h"
#include "engine/json/JsonValue.h"

namespace ZBServer::Requests {

class PlayersRequest {
public:
    using ErrorCallback = ZBServer::Server::Server::ErrorCallback;
    using HandlerCallback = ZBServer::Server::Server::HandlerCallback;

    // "POST users", forced (no player id is needed), never answered from the cache,
    // with "locale", the A/B groups as "client_ab_groups" when given, and "vendor_id"
    // in the payload. Once the backend confirms, the queue's new-player handler stores
    // the credentials before `success` hears of the player.
    static std::string CreateUser(ZBServer::Server::Server& server, const std::string& locale, ErrorCallback error,
                                  HandlerCallback success, HandlerCallback cache,
                                  const std::optional<Engine::Json::Object>& abGroups);
    // "GET users/<playerID>" with "player_ids"; made even while requests are frozen.
    static std::string GetUsers(ZBServer::Server::Server& server, const std::string& playerID,
                                const UsersOptions& options, ErrorCallback error, HandlerCallback success,
                                HandlerCallback cache);
    // "PUT users/<playerID>" with the options that are set.
    static std::string UpdateUser(const std::string& playerID, const UpdateOptions& options, ErrorCallback error,
                                  HandlerCallback success, HandlerCallback cache);
    // "PUT users/<player id>" with the whole acquisition record.
    static std::string UpdatePlayerAcquisitionData(const UpdatePlayerAcquisitionDataOptions& options,
                                                   ErrorCallback error, HandlerCallback success, HandlerCallback cache);
    // "POST users/facebook-authenticate" with the login facts beside the signed data.
    static std::string FacebookaAuthenticate(const FBAuthOptions& options, ErrorCallback error, HandlerCallback success,
                                             HandlerCallback cache);
};

// Wraps a create call's success: the queue's new-player handler first (it stores the
// credentials), then the caller. An answer without a player id or a creation key is
// not a created player: it is logged, nothing is stored, and the caller's error
// callback hears of it, so the next start tries again.
class NewUserCreatedInterupt {
public:
    NewUserCreatedInterupt(ZBServer::Server::Server& server, PlayersRequest::HandlerCallback success,
                           PlayersRequest::ErrorCallback error);
    void operator()(const std::shared_ptr<ZBServer::Server::ResponseObjectHandler>& handler) const;

private:
    ZBServer::Server::Server* m_server;
    PlayersRequest::HandlerCallback m_success;
    PlayersRequest::ErrorCallback m_error;
};

}  // namespace ZBServer::Requests
