#pragma once
// The service calls beside the player and the settings, all queued through the
// facade's server group. Each answers the queue key (empty without a request queue).
//
//   GDPR::Update                 "PUT gdpr/consent"        saved with the cache and re-sent after a restart;
//                                                          made even while requests are frozen
//   ServerAnalytics::Send        "POST analytics_events"   the same
//   AdsRequests::MopubILRD       "POST mopub-impressions"  never cached
//   XPromoRequest::RequestXPromo "GET xpromo/query"        not kept in the cache file

#include <string>

#include "backend/requests/ServiceOptions.h"
#include "core/registry/ports/IServerService.h"

namespace ZBServer::Requests {

using ServiceErrorCallback = ZBCore::IServerService::ErrorCallback;
using ServiceResponseCallback = ZBCore::IServerService::ResponseCallback;

class GDPR {
public:
    static std::string Update(const GDPROptions& options, ServiceErrorCallback error, ServiceResponseCallback success,
                              ServiceResponseCallback cache);
};

class ServerAnalytics {
public:
    static std::string Send(const AnalyticsOptions& options, ServiceErrorCallback error,
                            ServiceResponseCallback success, ServiceResponseCallback cache);
};

class AdsRequests {
public:
    static std::string MopubILRD(const MopubILDROptions& options, ServiceErrorCallback error,
                                 ServiceResponseCallback success, ServiceResponseCallback cache);
};

class XPromoRequest {
public:
    static std::string RequestXPromo(const XPromoOptions& options, ServiceErrorCallback error,
                                     ServiceResponseCallback success, ServiceResponseCallback cache);
};

}  // namespace ZBServer::Requests
