#pragma once
// The cross-promotion query's front end: sends the query and routes its three
// outcomes to a delegate. Nothing in this game starts it.

#include <memory>
#include <string>

#include "backend/server/BaseServer.h"

namespace ZBServer::Server {
class ResponseObjectHandler;
}

namespace ZBServer::Requests {

class XPromoServer : public BaseServer {
public:
    using HandlerPtr = std::shared_ptr<ZBServer::Server::ResponseObjectHandler>;

    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void GetXPromoFromServerSuccess(const HandlerPtr& handler) = 0;
        virtual void GetXPromoCacheFromServer(const HandlerPtr& handler) = 0;
        virtual void GetXPromoFromServerFail() = 0;
    };

    explicit XPromoServer(IDelegate& delegate);

    void GetXPromo(const std::string& sdkVersion);

private:
    IDelegate& m_delegate;
};

}  // namespace ZBServer::Requests
