#pragma once
// Forwards named events as app events of the social SDK (our layer over it).

#include <filesystem>

#include "services/analytics/Provider.h"
#include "services/sdk/FacebookSdk.h"

namespace ZBAnalytics {

class FacebookProvider : public Provider {
public:
    explicit FacebookProvider(const std::filesystem::path& dataFolder);

    void LogEventInternal(const std::string& eventName, const EventParameters& parameters) override;
    void LogAdEventInternal(const std::string& eventName) override;
    ZBSdk::FacebookSdk& Sdk() { return m_sdk; }

private:
    ZBSdk::FacebookSdk m_sdk;
};

// The attribution SDK's analytics side: it records nothing in this game.
class TenjinProvider : public Provider {
public:
    void LogEventInternal(const std::string&, const EventParameters&) override {}
    void SetUserId(const std::string&) override {}
};

}  // namespace ZBAnalytics
