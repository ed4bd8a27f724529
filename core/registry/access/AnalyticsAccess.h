#pragma once
// The analytics group: named events and structured records.

#include <string>
#include <vector>

#include "core/analytics/AnalyticsTypes.h"
#include "core/registry/ServicesFwd.h"
#include "engine/json/JsonValue.h"

namespace ZBCore {

class AnalyticsAccess {
public:
    AnalyticsAccess(ZBAnalytics::AnalyticsHandler* analyticsHandler, ZBAnalytics::AnalyticsManager* analyticsManager)
        : m_analyticsHandler(analyticsHandler), m_analyticsManager(analyticsManager) {}

    // The analytics pipelines are not created yet: events go nowhere until they are.
    void SendEvent(const std::string& /*eventName*/) {}
    void SendEvent(const std::string& /*eventName*/, const std::string& /*paramName*/,
                   const Engine::Json::Value& /*paramVal*/) {}
    void SendEvent(const std::string& /*eventName*/, const std::vector<Param>& /*moreParams*/) {}
    void SendProgressionEvent(int /*level*/, int /*stage*/, ProgressPhase, ProgressState, int /*score*/) {}
    void SetPlayerID(const std::string& /*playerID*/) {}

    bool HasHandler() const { return m_analyticsHandler != nullptr; }
    bool HasManager() const { return m_analyticsManager != nullptr; }

private:
    ZBAnalytics::AnalyticsHandler* m_analyticsHandler;
    ZBAnalytics::AnalyticsManager* m_analyticsManager;
};

}  // namespace ZBCore
