#pragma once
// What the server cache needs from the request queue that owns it.

#include <cstdint>
#include <string>
#include <vector>

#include "backend/requests/Request.h"

namespace ZBServer::Server {

class ServerCacheHost {
public:
    virtual ~ServerCacheHost() = default;

    // Device epoch ms plus the offset learned from the last answer.
    virtual std::int64_t GetServerAdjustedEpochTimeMills() const = 0;
    virtual std::int64_t GetUTCOffset() const = 0;
    virtual bool GetRequestsFrozen() const = 0;
    // The queued requests to keep across a restart (those with retryRequestFromDisk),
    // in queue order, whatever their state.
    virtual std::vector<Requests::Request> GetRequestsToSave() const = 0;
    // Queues a request read back from the cache files, with callbacks that do nothing.
    virtual void QueueSavedRequest(Requests::Request request) = 0;
    // For the crash report after a failed write.
    virtual std::string GetVendorID() const = 0;
    virtual std::string GetPlayerID() const = 0;
};

}  // namespace ZBServer::Server
