#pragma once
// What the analytics group asks of the named-event pipeline (the services layer
// implements it), so the core and the backend client send events without depending
// on that layer. Every call only appends to memory: it never blocks the frame.

#include <string>
#include <vector>

#include "core/analytics/AnalyticsTypes.h"
#include "engine/json/JsonValue.h"

namespace ZBCore {

class IAnalyticsEvents {
public:
    virtual ~IAnalyticsEvents() = default;
    virtual void SendEvent(const std::string& eventName) = 0;
    virtual void SendEvent(const std::string& eventName, const std::string& paramName,
                           const Engine::Json::Value& paramVal) = 0;
    virtual void SendEvent(const std::string& eventName, const std::vector<Param>& moreParams) = 0;
    virtual void SendProgressionEvent(int levelNumber, int stageNumber, ProgressPhase progressPhase,
                                      ProgressState progressState, int score) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
};

}  // namespace ZBCore
