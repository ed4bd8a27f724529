/*
 * Sends the cross-promotion query and passes its failure, success or cached data on to the
 * delegate.
 */
#include "backend/services/XPromoServer.h"

#include "backend/requests/ServiceRequests.h"

namespace ZBServer::Requests {

// The delegate is kept by reference, so it must outlive this object.
XPromoServer::XPromoServer(IDelegate& delegate) : BaseServer("ZBServer.Requests.XPromoServer"), m_delegate(delegate) {}

void XPromoServer::GetXPromo(const std::string& sdkVersion) {
    XPromoOptions options;
    options.m_zembleSDKVersion = sdkVersion;
    options.requestGroupId = GetRequestGroup();
    // The callbacks go in the order error, success, cache. The error table is dropped: the
    // delegate hears only that the query failed.
    XPromoRequest::RequestXPromo(
        options, WhileAlive([this](const Engine::Json::Object&) { m_delegate.GetXPromoFromServerFail(); }),
        WhileAlive([this](const HandlerPtr& handler) { m_delegate.GetXPromoFromServerSuccess(handler); }),
        WhileAlive([this](const HandlerPtr& handler) { m_delegate.GetXPromoCacheFromServer(handler); }));
}

}  // namespace ZBServer::Requests
