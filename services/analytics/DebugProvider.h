#pragma once
// Keeps every record sent in memory and tells listeners about each.

#include <vector>

#include "engine/events/Event.h"
#include "services/analytics/BaseProvider.h"

namespace ZBAnalytics {

class DebugProvider : public BaseProvider {
public:
    void LogEventInternal(const Engine::Json::Object& record) override {
        m_eventList.push_back(record);
        DebugAnalyticSent.Raise(record);
    }
    const std::vector<Engine::Json::Object>& EventList() const { return m_eventList; }

    Engine::Event<const Engine::Json::Object&> DebugAnalyticSent;

private:
    std::vector<Engine::Json::Object> m_eventList;
};

}  // namespace ZBAnalytics
