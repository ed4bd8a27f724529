#pragma once
// The base of the structured-record providers.

#include <memory>

#include "engine/json/JsonValue.h"

namespace ZBAnalytics {

class BaseProvider {
public:
    BaseProvider() = default;
    virtual ~BaseProvider() = default;
    BaseProvider(const BaseProvider&) = delete;
    BaseProvider& operator=(const BaseProvider&) = delete;

    virtual void StartSession() {}
    virtual void FlushSession() {}
    // `record`: the record's table as it is sent, shared by every provider.
    virtual void LogEventInternal(const std::shared_ptr<const Engine::Json::Object>& record) = 0;
    virtual void AppSuspendHasBegun(bool /*suspend*/) {}
    // Main thread, once a frame.
    virtual void Update(double /*nowSeconds*/) {}
};

}  // namespace ZBAnalytics
