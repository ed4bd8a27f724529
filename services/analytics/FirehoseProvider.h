#pragma once
// Sends structured records to the stream endpoint: each record goes straight to the
// durable outbox ("cached_records_<n>" pages) and leaves as one POST whose body is
// the records' JSON texts joined with nothing between them, once `countToSend`
// records have gathered and on every flush. The endpoint is the settings' when they
// name one, else the deployment's ("firehose-url"); with neither, records are not
// kept.

#include <functional>
#include <memory>
#include <string>

#include "engine/events/Subscription.h"
#include "services/analytics/AnalyticLocalStorage.h"
#include "services/analytics/AnalyticsEnvironment.h"
#include "services/analytics/BaseProvider.h"

namespace ZBAnalytics {

class FirehoseProvider : public BaseProvider {
public:
    static constexpr std::string_view CACHE_KEY = "FirehoseAnalyticsProviderCache";
    static constexpr int PROTO_MAX_CACHE_ENTRY_COUNT = 1;

    struct Config {
        int countToSend = 1;
        std::string endpoint;  // empty: nowhere to send
    };
    using ConfigSource = std::function<Config()>;

    // `send` replaces the stream call (tests).
    FirehoseProvider(const AnalyticsEnvironment& environment, ConfigSource config,
                     AnalyticLocalStorage::Sender send = {});
    ~FirehoseProvider() override;
    FirehoseProvider(const FirehoseProvider&) = delete;
    FirehoseProvider& operator=(const FirehoseProvider&) = delete;
    FirehoseProvider(FirehoseProvider&&) = delete;
    FirehoseProvider& operator=(FirehoseProvider&&) = delete;

    void LogEventInternal(const std::shared_ptr<const Engine::Json::Object>& record) override;
    void FlushSession() override { Flush(); }
    void AppSuspendHasBegun(bool suspend) override { m_suspendHasBegun = suspend; }
    void Update(double nowSeconds) override { m_localStorage->Update(nowSeconds); }
    AnalyticLocalStorage& LocalStorage() { return *m_localStorage; }

    // The joined body of a batch, each record given the player id when it has none.
    static std::string JoinRecords(const Engine::Json::Array& batch, const std::string& playerId);
    // Queues the POST through the backend client's queue.
    static AnalyticLocalStorage::Sender StreamSender(std::function<std::string()> endpoint,
                                                     std::function<std::string()> playerId,
                                                     std::function<std::string()> vendorId);

private:
    void Flush();
    void OnGameSettingsUpdated() { m_current = m_config ? m_config() : Config{}; }

    AnalyticsEnvironment m_environment;
    ConfigSource m_config;
    Config m_current;  // read again on every settings update, not on every record
    std::unique_ptr<AnalyticLocalStorage> m_localStorage;
    int m_cachedCount = 0;
    bool m_suspendHasBegun = false;
    Engine::Subscription m_onGameSettingsUpdated;
};

}  // namespace ZBAnalytics
