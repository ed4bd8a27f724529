#pragma once
// What one caller wants to hear about a queued call. Several callers may share one
// queued item when their calls are identical.

#include <functional>
#include <memory>
#include <string>

#include "engine/json/JsonValue.h"

namespace ZBServer::Server {

class ResponseObjectHandler;

struct QueueCallbacks {
    using HandlerCallback = std::function<void(const std::shared_ptr<ResponseObjectHandler>&)>;
    using ErrorCallback = std::function<void(const Engine::Json::Object&)>;

    HandlerCallback finished;             // the answer (no handler for plain calls)
    ErrorCallback error;                  // { "code", "status" [, "resources"] }
    HandlerCallback cache;                // a stale cached answer while the call goes out
    std::string group;                    // the caller's request group id
    std::function<void(float)> progress;  // never invoked by the queue
};

}  // namespace ZBServer::Server
