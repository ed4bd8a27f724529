/*
 * Turns the fields of a service call's options into the named arguments of the request's data,
 * writing straight into the object the request builder hands in.
 */
#include "backend/requests/ServiceOptions.h"

namespace ZBServer::Requests {

void GDPROptions::UpdateArgs(Engine::Json::Object& args) const {
    BaseOptions::UpdateArgs(args);
    Engine::Json::Array consents;
    consents.reserve(m_consentList.size());
    for (const auto& element : m_consentList) {
        // Null elements are skipped, so the uploaded list can be shorter than m_consentList; when
        // none is left the argument is still sent, as an empty array.
        if (element) consents.emplace_back(element->GenerateHashTable(true));
    }
    args.Set("consent_list", std::move(consents));
}

void AnalyticsOptions::UpdateArgs(Engine::Json::Object& args) const {
    BaseOptions::UpdateArgs(args);
    args.Set("events", m_events);
    if (m_forceRecordAnalytics) args.Set("force_record_analytics", true);
}

void MopubILDROptions::UpdateArgs(Engine::Json::Object& args) const {
    BaseOptions::UpdateArgs(args);
    args.Set("vendor_id", m_vendorID);
    args.Set("ildr_response", m_impressionData);
    args.Set("device_time_ms", m_deviceTime);
    args.Set("client_unique_id", m_adUniqueID);
}

void XPromoOptions::UpdateArgs(Engine::Json::Object& args) const {
    BaseOptions::UpdateArgs(args);
    args.Set("zemble_sdk_version", m_zembleSDKVersion);
}

}  // namespace ZBServer::Requests
