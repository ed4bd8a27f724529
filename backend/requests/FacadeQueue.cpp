/*
 * Looks up the facade's server group on every call and passes the request on to it, with no
 * response time-out.
 */
#include "backend/requests/FacadeQueue.h"

#include "backend/requests/Request.h"
#include "core/registry/Zezarude.h"
#include "engine/log/Log.h"

namespace ZBServer::Requests {

std::string QueueThroughFacade(const Request& request, const std::string& groupId, std::int64_t cacheTimeout,
                               ZBCore::IServerService::ErrorCallback error,
                               ZBCore::IServerService::ResponseCallback success,
                               ZBCore::IServerService::ResponseCallback cache, std::string_view operation) {
    ZBCore::ServerAccess* server = ZBCore::Zezarude::Server();
    // None of the callbacks runs on this path, so the empty key is the caller's only sign that
    // nothing was queued.
    if (!server) {
        Engine::Log::Error("Requests", std::string(operation) + " called before start-up created the Server group");
        return {};
    }
    return server->AddRequest(request, groupId, std::move(error), std::move(success), std::move(cache), cacheTimeout,
                              -1.0f);
}

}  // namespace ZBServer::Requests
