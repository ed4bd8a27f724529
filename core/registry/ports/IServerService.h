#pragma once
// What the facade's server group asks of the backend request queue, so the core can
// reach the queue without depending on the backend layer (which implements this).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/json/JsonValue.h"

namespace ZBServer::Server {
class ResponseObjectHandler;
}
namespace ZBServer::Requests {
class Request;
}

namespace ZBCore {

class IServerService {
public:
    // { "code", "status" [, "resources"] }
    using ErrorCallback = std::function<void(const Engine::Json::Object& error)>;
    using ResponseCallback = std::function<void(const std::shared_ptr<ZBServer::Server::ResponseObjectHandler>&)>;

    virtual ~IServerService() = default;

    // Queues a backend call; answers its queue key. `cacheTimeout` in milliseconds,
    // `responseTimeout` in seconds (0 or less: none).
    virtual std::string AddRequest(const ZBServer::Requests::Request& request, const std::string& groupId,
                                   ErrorCallback errorCallback, ResponseCallback finishedCallback,
                                   ResponseCallback cacheCallback, std::int64_t cacheTimeout,
                                   float responseTimeout) = 0;
    // Writes the cache snapshot now.
    virtual void WriteOutCache() = 0;
    virtual bool GetHasAuthPlayer() const = 0;
    virtual std::string GetPlayerID() const = 0;
    virtual std::string GetInstallID() const = 0;
    virtual bool GetIsLiveEnvironment() const = 0;
};

}  // namespace ZBCore
