#pragma once
// What the analytics group asks of the structured-record pipeline (the services
// layer implements it). Records are looked up by their type; the group's templates
// turn the type into the typed record.

#include <functional>
#include <memory>
#include <typeindex>

#include "core/analytics/schemas/BaseSchema.h"

namespace ZBCore {

class IAnalyticsRecords {
public:
    using MakeOpenSchema = std::function<std::unique_ptr<ZBAnalytics::OpenSchema>()>;

    virtual ~IAnalyticsRecords() = default;
    virtual void AddInstantEvent(const ZBAnalytics::ClosedSchema& schema) = 0;
    virtual void AddOpenEvent(std::unique_ptr<ZBAnalytics::OpenSchema> schema) = 0;
    // The record's key, or -1 when the next key is taken.
    virtual int AddOpenEventWithKey(std::unique_ptr<ZBAnalytics::OpenSchema> schema) = 0;
    virtual ZBAnalytics::OpenSchema* GetOpenEvent(std::type_index type) = 0;
    virtual ZBAnalytics::OpenSchema* GetOpenOrJoinEvent(std::type_index type, const MakeOpenSchema& make) = 0;
    virtual ZBAnalytics::OpenSchema* GetOpenEventWithKey(int key) = 0;
    virtual ZBAnalytics::OpenSchema* GetOpenOrJoinEventWithKey(int key, std::type_index type,
                                                               const MakeOpenSchema& make) = 0;
    virtual void CloseOpenEvent(std::type_index type) = 0;
    virtual void CloseOpenEventWithKey(int key) = 0;
};

}  // namespace ZBCore
