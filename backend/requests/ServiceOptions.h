#pragma once
// The options of the service calls: consent records, analytics events, advertising
// impression revenue and the cross-promotion query. Each writes the base options'
// arguments first, then its own.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/documents/types/GDPRConsentRecord.h"
#include "backend/server/BaseOptions.h"
#include "engine/json/JsonValue.h"

namespace ZBServer::Requests {

// "consent_list": each answer as its uploaded form { "consent_id", "status", "device_time" }.
class GDPROptions : public BaseOptions {
public:
    std::vector<std::shared_ptr<GDPRConsentRecord::Element>> m_consentList;

    void UpdateArgs(Engine::Json::Object& args) const override;
};

// "events", and "force_record_analytics": true when set.
class AnalyticsOptions : public BaseOptions {
public:
    Engine::Json::Array m_events;
    bool m_forceRecordAnalytics = false;

    void UpdateArgs(Engine::Json::Object& args) const override;
};

// "vendor_id", "ildr_response" (the impression as JSON text), "device_time_ms", "client_unique_id".
class MopubILDROptions : public BaseOptions {
public:
    std::string m_vendorID;
    std::string m_impressionData;
    std::int64_t m_deviceTime = 0;
    std::string m_adUniqueID;

    void UpdateArgs(Engine::Json::Object& args) const override;
};

// "zemble_sdk_version".
class XPromoOptions : public BaseOptions {
public:
    std::string m_zembleSDKVersion;

    void UpdateArgs(Engine::Json::Object& args) const override;
};

}  // namespace ZBServer::Requests
