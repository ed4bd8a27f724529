#pragma once
// Keeps the records sent in memory (the last MAX_KEPT: a long session must not grow
// without bound) and tells listeners about each.

#include <cstddef>
#include <deque>
#include <memory>

#include "engine/events/Event.h"
#include "services/analytics/BaseProvider.h"

namespace ZBAnalytics {

class DebugProvider : public BaseProvider {
public:
    static constexpr std::size_t MAX_KEPT = 1000;

    void LogEventInternal(const std::shared_ptr<const Engine::Json::Object>& record) override {
        if (m_eventList.size() == MAX_KEPT) m_eventList.pop_front();
        m_eventList.push_back(record);
        DebugAnalyticSent.Raise(*record);
    }
    const std::deque<std::shared_ptr<const Engine::Json::Object>>& EventList() const { return m_eventList; }

    Engine::Event<const Engine::Json::Object&> DebugAnalyticSent;

private:
    std::deque<std::shared_ptr<const Engine::Json::Object>> m_eventList;
};

}  // namespace ZBAnalytics
