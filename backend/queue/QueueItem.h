#pragma once
// One call in the request queue, with everyone waiting for it.

#include <cstdint>
#include <string>
#include <vector>

#include "backend/queue/QueueCallbacks.h"
#include "backend/queue/QueueStatus.h"
#include "backend/requests/Request.h"

namespace ZBServer::Server {

struct QueueItem {
    std::int64_t creationTimeStamp = 0;  // device epoch ms
    QueueStatus status = QueueStatus::NEW_REQUEST;
    std::string uri;  // the URL without query
    Requests::Request request;
    float responseTimeout = -1.0f;  // seconds; 0 or less = none
    std::int64_t cacheTimeout = 0;  // milliseconds
    std::string cacheKey;           // the queue key
    std::int32_t numRetries = 0;
    std::vector<QueueCallbacks> callbacks;
};

}  // namespace ZBServer::Server
