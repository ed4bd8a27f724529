#pragma once
// The settings fetch's front end: sends the settings call and routes its three
// outcomes (a fresh answer, a stale cached one while the call goes out, a failure) to
// its delegate.

#include <cstdint>
#include <memory>

#include "backend/server/BaseServer.h"

namespace ZBServer::Server {
class ResponseObjectHandler;
}

namespace ZBServer::Requests {

class GameSettingsServer : public BaseServer {
public:
    using HandlerPtr = std::shared_ptr<ZBServer::Server::ResponseObjectHandler>;

    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void GetGameSettingsSuccess(const HandlerPtr& handler) = 0;
        virtual void GetGameSettingsCache(const HandlerPtr& handler) = 0;
        virtual void GetGameSettingsFail() = 0;
    };

    explicit GameSettingsServer(IDelegate& delegate);

    // `cacheTimeout` in ms: a cached answer younger than that is final. False when
    // there was no request queue to send it to.
    bool GetGameSettings(std::int32_t cacheTimeout);

private:
    IDelegate& m_delegate;
};

}  // namespace ZBServer::Requests
