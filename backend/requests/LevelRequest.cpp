/*
 * Builds the levels call and queues it through the facade's server group, looked up at each call.
 * The options supply the arguments, the request group and the cache time-out, while the two cache
 * searches travel inside the request itself.
 */
#include "backend/requests/LevelRequest.h"

#include "backend/requests/Request.h"
#include "core/registry/Zezarude.h"
#include "engine/log/Log.h"

namespace GameRequests {

std::string LevelRequest::GetLevels(const ZBServer::Requests::BaseOptions& options,
                                    const ZBServer::Requests::CacheSearchCriteria& cacheSearch,
                                    const std::vector<ZBServer::Requests::CacheSearchCriteria>& helperCacheSearch,
                                    ZBCore::IServerService::ErrorCallback errorCallback,
                                    ZBCore::IServerService::ResponseCallback successCallback,
                                    ZBCore::IServerService::ResponseCallback cacheCallback) {
    ZBServer::Requests::Request request;
    request.method = "GET";
    request.endpoint = "palvern/levels";
    request.cacheToDisk = true;
    request.hitCacheSearch = cacheSearch;
    request.helperCacheSearch = helperCacheSearch;
    // Written before queueing because the queue key is computed from the arguments: different
    // options give different keys, equal ones can share a queued call.
    options.UpdateArgs(request.requestData.args);

    ZBCore::ServerAccess* server = ZBCore::Zezarude::Server();
    // Returns without running any callback, so callers must check for the empty key.
    if (!server) {
        Engine::Log::Error("LevelRequest", "GetLevels called before start-up created the Server group");
        return {};
    }
    return server->AddRequest(request, options.requestGroupId, std::move(errorCallback), std::move(successCallback),
                              std::move(cacheCallback), options.cacheTimeOut, -1.0f);
}

}  // namespace GameRequests
