/*
 * Turns the caller's options into one queued settings request and passes the three callbacks on to
 * the server's queue. It keeps no state, so each call stands alone.
 */
#include "settings/fetch/GameSettingsRequest.h"

#include "backend/requests/Request.h"
#include "core/registry/Zezarude.h"
#include "engine/log/Log.h"
#include "settings/document/GameSettings.h"

namespace ZBServer::Requests {

std::string GameSettingsRequest::RequestGameSettings(const BaseOptions& options,
                                                     ZBCore::IServerService::ErrorCallback error,
                                                     ZBCore::IServerService::ResponseCallback success,
                                                     ZBCore::IServerService::ResponseCallback cache) {
    Request request;
    request.method = "GET";
    request.endpoint = "games-settings";
    request.cacheToDisk = true;
    // The id comes from the document class itself, so the request cannot name a different document
    // from the one the settings are bound to.
    request.cacheObjectIDs = {std::string(ZBGameSettings::GameSettings::GameSettings::OBJECT_ID)};
    options.UpdateArgs(request.requestData.args);

    // With no server group none of the callbacks runs; the empty key is the caller's one sign that
    // nothing was queued.
    ZBCore::ServerAccess* server = ZBCore::Zezarude::Server();
    if (!server) {
        Engine::Log::Error("GameSettingsRequest",
                           "RequestGameSettings called before start-up created the Server group");
        return {};
    }
    return server->AddRequest(request, options.requestGroupId, std::move(error), std::move(success), std::move(cache),
                              options.cacheTimeOut, -1.0f);
}

}  // namespace ZBServer::Requests
