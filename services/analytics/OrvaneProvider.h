#pragma once
// The backend provider: each event becomes a backend event table (with its own id),
// goes straight to the durable outbox, and leaves for the backend's analytics call
// in batches of 30, on every flush and on every settings update, but only once the
// player id is known: before that the events wait on disk.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/Subscription.h"
#include "services/analytics/AnalyticLocalStorage.h"
#include "services/analytics/AnalyticsEnvironment.h"
#include "services/analytics/EventIdSource.h"
#include "services/analytics/Provider.h"

namespace ZBAnalytics {

class OrvaneProvider : public Provider {
public:
    static constexpr int MAX_CACHE_ENTRY_COUNT = 30;
    static constexpr std::string_view CACHE_KEY = "OrvaneAnalyticsProviderCache";
    static constexpr std::string_view EVENT_ID_KEY = "event_id";

    // `send` takes a batch to the backend (the default queues ServerAnalytics.Send).
    explicit OrvaneProvider(const AnalyticsEnvironment& environment, AnalyticLocalStorage::Sender send = {});
    ~OrvaneProvider() override;
    OrvaneProvider(const OrvaneProvider&) = delete;
    OrvaneProvider& operator=(const OrvaneProvider&) = delete;
    OrvaneProvider(OrvaneProvider&&) = delete;
    OrvaneProvider& operator=(OrvaneProvider&&) = delete;

    void StartSession() override { FlushCache(); }
    void FlushSession() override { FlushCache(); }
    void LogEventInternal(const std::string& eventName, const EventParameters& parameters) override;
    void SetUserId(const std::string& userId) override;
    void Update(double nowSeconds) override { m_localStorage->Update(nowSeconds); }

    void SetLogEvents(bool logEvents) { m_logEvents = logEvents; }
    bool LogEvents() const { return m_logEvents; }
    void SetMandatoryEvents(std::optional<std::vector<std::string>> events) { m_orvaneList = std::move(events); }
    // Events recorded since the last flush.
    int CachedCount() const { return m_cachedCount; }
    AnalyticLocalStorage& LocalStorage() { return *m_localStorage; }

    static AnalyticLocalStorage::Sender BackendSender();

private:
    void FlushCache();
    void OnGameSettingsUpdated();

    AnalyticsEnvironment m_environment;
    std::unique_ptr<AnalyticLocalStorage> m_localStorage;
    EventIdSource m_ids;
    int m_cachedCount = 0;
    std::int32_t m_order = 0;
    bool m_logEvents = true;
    std::optional<std::vector<std::string>> m_orvaneList;
    Engine::Subscription m_onGameSettingsUpdated;
};

}  // namespace ZBAnalytics
