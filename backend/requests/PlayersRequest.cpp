/*
 * Builds the "users" calls and puts them in the request queue. Creating and reading a player use
 * the Server that the caller passes in; updates and the social login go through
 * QueueThroughFacade. A create answer first passes through NewUserCreatedInterupt, which lets the
 * server take in the new user before the caller's success callback runs, or turns an incomplete
 * answer into an error.
 */
#include "backend/requests/PlayersRequest.h"

#include "backend/requests/FacadeQueue.h"
#include "backend/response/ResponseObjectHandler.h"
#include "engine/log/Log.h"

namespace ZBServer::Requests {
namespace {

constexpr std::string_view kTag = "PlayersRequest";
constexpr std::string_view kUsers = "users";

// Has the same "code" and "status" keys as the queue's own errors, so one error callback can read
// both.
Engine::Json::Object ErrorTable(std::int32_t code, std::string_view status) {
    Engine::Json::Object error;
    error.Set("code", code);
    error.Set("status", status);
    return error;
}

}  // namespace

// Keeps a plain pointer to the server, which therefore has to outlive the queued create call.
NewUserCreatedInterupt::NewUserCreatedInterupt(ZBServer::Server::Server& server,
                                               PlayersRequest::HandlerCallback success,
                                               PlayersRequest::ErrorCallback error)
    : m_server(&server), m_success(std::move(success)), m_error(std::move(error)) {}

void NewUserCreatedInterupt::operator()(const std::shared_ptr<ZBServer::Server::ResponseObjectHandler>& handler) const {
    // A null handler, an absent id and an empty id all count as no player. With a null handler
    // both checks fail, and the message names both the id and the key.
    const bool hasPlayer = handler && !handler->GetObjectId().value_or("").empty();
    const bool hasKey = handler && !handler->GetCreationKey().empty();
    if (!hasPlayer || !hasKey) {
        const char* missing = !hasPlayer && !hasKey ? "a player id and a creation key"
                              : !hasPlayer          ? "a player id"
                                                    : "a creation key";
        Engine::Log::Error(kTag, std::string("the create-player answer has no ") + missing +
                                     "; nothing is stored and the next start tries again");
        // The caller sees an incomplete answer as a failed call with code -1, and the success
        // callback does not run.
        if (m_error) m_error(ErrorTable(-1, std::string("The create-player answer has no ") + missing));
        return;
    }
    // Comes before the success callback, so that code reacting to the new player runs after the
    // server has handled the creation.
    m_server->HandleNewUserCreated(*handler);
    if (m_success) m_success(handler);
}

// Returns the queue's key for the call. The locale, the groups and the vendor id go into
// unAuthPayload, and requestData.args is left untouched.
std::string PlayersRequest::CreateUser(ZBServer::Server::Server& server, const std::string& locale, ErrorCallback error,
                                       HandlerCallback success, HandlerCallback cache,
                                       const std::optional<Engine::Json::Object>& abGroups) {
    Request request;
    request.method = "POST";
    request.endpoint = std::string(kUsers);
    request.forceDoRequest = true;
    Engine::Json::Object extra;
    extra.Set("locale", locale);
    // Without a value the key is left out, while an empty object is still sent as given.
    if (abGroups) extra.Set("client_ab_groups", *abGroups);
    extra.Set("vendor_id", server.GetVendorID());
    request.unAuthPayload = std::move(extra);
    // The error callback is copied here and moved only in the next statement, because both need
    // it: the queue for a failed call, the interrupt for an answer without an id or key. Moving it
    // here would leave the queue with an empty callback.
    NewUserCreatedInterupt interrupt(server, std::move(success), error);
    // The create call has an empty request group, a cache time-out of 0 and no response time-out.
    return server.QueueRequest(std::move(request), std::string(), std::move(error), std::move(interrupt),
                               std::move(cache), 0, -1.0f);
}

// The player id goes into the URI and the options carry "player_ids"; nothing here compares the
// two, so the caller keeps them in step, as PlayerServer::GetPlayer does.
std::string PlayersRequest::GetUsers(ZBServer::Server::Server& server, const std::string& playerID,
                                     const UsersOptions& options, ErrorCallback error, HandlerCallback success,
                                     HandlerCallback cache) {
    Request request;
    request.method = "GET";
    request.endpoint = std::string(kUsers);
    request.uriObject = playerID;
    request.ignoreFrozenRequestsFlag = true;
    // Unlike the levels, player answers are not kept in the cache file.
    request.cacheToDisk = false;
    options.UpdateArgs(request.requestData.args);
    return server.QueueRequest(std::move(request), options.requestGroupId, std::move(error), std::move(success),
                               std::move(cache), options.cacheTimeOut, -1.0f);
}

// Takes no server, so it depends on start-up having created the facade's server group; otherwise
// the key is empty and no callback runs.
std::string PlayersRequest::UpdateUser(const std::string& playerID, const UpdateOptions& options, ErrorCallback error,
                                       HandlerCallback success, HandlerCallback cache) {
    Request request;
    request.method = "PUT";
    request.endpoint = std::string(kUsers);
    request.uriObject = playerID;
    request.cacheToDisk = false;
    options.UpdateArgs(request.requestData.args);
    return QueueThroughFacade(request, options.requestGroupId, options.cacheTimeOut, std::move(error),
                              std::move(success), std::move(cache), "UpdateUser");
}

std::string PlayersRequest::UpdatePlayerAcquisitionData(const UpdatePlayerAcquisitionDataOptions& options,
                                                        ErrorCallback error, HandlerCallback success,
                                                        HandlerCallback cache) {
    Request request;
    request.method = "PUT";
    request.endpoint = std::string(kUsers);
    request.uriObject = options.m_playerID;
    options.UpdateArgs(request.requestData.args);
    // The cache time-out is fixed at 0 here, so options.cacheTimeOut has no effect on this call.
    return QueueThroughFacade(request, options.requestGroupId, 0, std::move(error), std::move(success),
                              std::move(cache), "UpdatePlayerAcquisitionData");
}

std::string PlayersRequest::FacebookaAuthenticate(const FBAuthOptions& options, ErrorCallback error,
                                                  HandlerCallback success, HandlerCallback cache) {
    Request request;
    request.method = "POST";
    request.endpoint = std::string(kUsers);
    request.action = "facebook-authenticate";
    // FBAuthOptions does not override UpdateArgs, so its own fields do not reach the arguments and
    // are copied one by one into the payload below.
    options.UpdateArgs(request.requestData.args);
    Engine::Json::Object extra;
    // These fields are set even when empty, unlike those of UpdateOptions, so all nine keys are
    // present in each login call.
    extra.Set("auth_player_id", options.m_authPlayer);
    extra.Set("facebook_id", options.m_facebookID);
    extra.Set("facebook_business_token", options.m_businessToken);
    extra.Set("facebook_auth_code", options.m_authToken);
    extra.Set("install_id", options.m_installID);
    extra.Set("locale", options.m_locale);
    extra.Set("game_id", options.m_gameID);
    extra.Set("game_edition_id", options.m_gameEditionID);
    extra.Set("game_edition_version", options.m_gameEditionVersion);
    request.unAuthPayload = std::move(extra);
    return QueueThroughFacade(request, options.requestGroupId, options.cacheTimeOut, std::move(error),
                              std::move(success), std::move(cache), "FacebookaAuthenticate");
}

}  // namespace ZBServer::Requests
