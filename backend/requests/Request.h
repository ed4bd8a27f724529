#pragma once
// One backend call as a request builder describes it. A plain value: the queue
// copies it into its item, and saved requests are copies written with the cache.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/requests/CacheSearchCriteria.h"
#include "backend/requests/RequestData.h"
#include "engine/json/JsonValue.h"

namespace ZBServer::Requests {

class Request {
public:
    std::string method = "GET";
    std::string endpoint;        // path below the base address, e.g. "users"
    std::string uriObject;       // optional object id appended as a path segment
    std::string action;          // optional action appended as the last path segment
    std::string requestHash;     // signature of the request data, computed once and reused
    std::string urlOverride;     // full URL of a plain (non-backend) call
    std::int64_t utcOffset = 0;  // server clock offset copied in at queueing
    RequestData requestData;
    bool forceDoRequest = false;
    std::optional<Engine::Json::Object> unAuthPayload;  // merged over the signed payload
    std::vector<std::string> cacheObjectIDs;
    bool requireCacheDependencies = true;
    std::optional<CacheSearchCriteria> hitCacheSearch;
    std::vector<CacheSearchCriteria> helperCacheSearch;
    bool cacheToDisk = false;
    bool doHeadRequest = false;
    std::int64_t cachedTimestamp = 0;
    bool retryRequestFromDisk = false;
    bool saveRequestOnExit = false;
    bool ignoreFrozenRequestsFlag = false;
};

}  // namespace ZBServer::Requests
