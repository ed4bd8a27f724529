#pragma once
// The request builder for the game's levels: one "GET" of "palvern/levels", kept in
// the cache file, queued through the facade's server group.

#include <string>
#include <vector>

#include "backend/requests/CacheSearchCriteria.h"
#include "backend/server/BaseOptions.h"
#include "core/registry/ports/IServerService.h"

namespace GameRequests {

class LevelRequest {
public:
    // The options write their arguments into the call and give its request group and
    // cache time-out; the call has no response time-out. Answers the queue key (empty
    // without a request queue).
    static std::string GetLevels(const ZBServer::Requests::BaseOptions& options,
                                 const ZBServer::Requests::CacheSearchCriteria& cacheSearch,
                                 const std::vector<ZBServer::Requests::CacheSearchCriteria>& helperCacheSearch,
                                 ZBCore::IServerService::ErrorCallback errorCallback,
                                 ZBCore::IServerService::ResponseCallback successCallback,
                                 ZBCore::IServerService::ResponseCallback cacheCallback);
};

}  // namespace GameRequests
