/*
 * Builds and queues the service calls. Each method fills a local Request with its fixed method,
 * path and flags, lets the options write their arguments into it, and hands it to
 * QueueThroughFacade with the callbacks and a name for the call.
 */
#include "backend/requests/ServiceRequests.h"

#include "backend/requests/FacadeQueue.h"
#include "backend/requests/Request.h"

namespace ZBServer::Requests {

std::string GDPR::Update(const GDPROptions& options, ServiceErrorCallback error, ServiceResponseCallback success,
                         ServiceResponseCallback cache) {
    Request request;
    request.method = "PUT";
    request.endpoint = "gdpr";
    request.action = "consent";
    request.retryRequestFromDisk = true;
    request.ignoreFrozenRequestsFlag = true;
    // The arguments must be complete before the request is queued, because the queue works on its
    // own copy of the Request.
    options.UpdateArgs(request.requestData.args);
    // The group is empty and the cache timeout 0 whatever the caller set: requestGroupId and
    // cacheTimeOut of the options are not passed on here.
    return QueueThroughFacade(request, std::string(), 0, std::move(error), std::move(success), std::move(cache),
                              "GDPR::Update");
}

std::string ServerAnalytics::Send(const AnalyticsOptions& options, ServiceErrorCallback error,
                                  ServiceResponseCallback success, ServiceResponseCallback cache) {
    Request request;
    request.method = "POST";
    request.endpoint = "analytics_events";
    request.retryRequestFromDisk = true;
    request.ignoreFrozenRequestsFlag = true;
    options.UpdateArgs(request.requestData.args);
    return QueueThroughFacade(request, options.requestGroupId, options.cacheTimeOut, std::move(error),
                              std::move(success), std::move(cache), "ServerAnalytics::Send");
}

std::string AdsRequests::MopubILRD(const MopubILDROptions& options, ServiceErrorCallback error,
                                   ServiceResponseCallback success, ServiceResponseCallback cache) {
    Request request;
    request.method = "POST";
    request.endpoint = "mopub-impressions";
    request.cacheToDisk = false;
    options.UpdateArgs(request.requestData.args);
    // The caller chooses the request group, but the timeout is fixed at 0, so cacheTimeOut of the
    // options is not passed on.
    return QueueThroughFacade(request, options.requestGroupId, 0, std::move(error), std::move(success),
                              std::move(cache), "AdsRequests::MopubILRD");
}

std::string XPromoRequest::RequestXPromo(const XPromoOptions& options, ServiceErrorCallback error,
                                         ServiceResponseCallback success, ServiceResponseCallback cache) {
    Request request;
    request.method = "GET";
    // Both path segments stand in the endpoint; GDPR::Update splits its path between endpoint and
    // action instead.
    request.endpoint = "xpromo/query";
    request.cacheToDisk = false;
    options.UpdateArgs(request.requestData.args);
    return QueueThroughFacade(request, options.requestGroupId, options.cacheTimeOut, std::move(error),
                              std::move(success), std::move(cache), "XPromoRequest::RequestXPromo");
}

}  // namespace ZBServer::Requests
