#pragma once
// A structured analytics record: an event name and a table of parameter values by
// key. Instant records derive from ClosedSchema, records kept open while something
// lasts from OpenSchema. The record manager stamps the common keys (session, player,
// install and device ids) when a record is added, and the sending keys when it
// leaves.

#include <string>
#include <string_view>

#include "engine/json/JsonValue.h"

namespace ZBAnalytics {

class BaseSchema {
public:
    explicit BaseSchema(std::string eventName) : m_eventName(std::move(eventName)) {}
    virtual ~BaseSchema() = default;
    BaseSchema(const BaseSchema&) = default;
    BaseSchema& operator=(const BaseSchema&) = default;
    BaseSchema(BaseSchema&&) = default;
    BaseSchema& operator=(BaseSchema&&) = default;

    const std::string& EventName() const { return m_eventName; }
    void SetEventName(std::string name) { m_eventName = std::move(name); }

    void Set(std::string_view key, Engine::Json::Value value) { m_dataDict.Set(std::string(key), std::move(value)); }
    const Engine::Json::Value* Find(std::string_view key) const { return m_dataDict.Find(key); }
    const Engine::Json::Object& Data() const { return m_dataDict; }
    Engine::Json::Object& MutableData() { return m_dataDict; }

protected:
    std::string m_eventName;
    Engine::Json::Object m_dataDict;
};

class ClosedSchema : public BaseSchema {
public:
    using BaseSchema::BaseSchema;
};

class OpenSchema : public BaseSchema {
public:
    using BaseSchema::BaseSchema;

    // Whether the record carries the join id of its join key.
    virtual bool RequiresJoinKey() const { return true; }
    // The text under which related records share one join id.
    virtual std::string GetUniqueKeyForJoin() const = 0;
};

}  // namespace ZBAnalytics
