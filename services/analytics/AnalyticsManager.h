#pragma once
// The structured-record pipeline: typed records sent at once (instant) or kept open
// while something lasts and sent when closed, each stamped with the session, player,
// install and device ids, a unique id, and the join id its join key shares with
// related records. They go to the stream provider and the debug provider when the
// settings enable the stream. Nothing is sent while the consent verdict says the
// player may not be tracked.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/analytics/schemas/BaseSchema.h"
#include "core/registry/ports/IAnalyticsRecords.h"
#include "services/analytics/AnalyticsEnvironment.h"
#include "services/analytics/BaseProvider.h"
#include "services/analytics/EventIdSource.h"
#include "services/analytics/FirehoseProvider.h"

namespace ZBAnalytics {

class DebugProvider;

class AnalyticsManager : public ZBCore::IAnalyticsRecords {
public:
    static constexpr std::int64_t SESSION_GAP_MS = 120001;
    static constexpr std::string_view SENT_PLAYER_INSTALL_EVENT = "sent_player_install_event";

    // `firehose`: the stream settings when they enable it, nothing otherwise (read at
    // Initialize, and by the stream provider at each record). `firehoseSender`
    // replaces the stream call (tests).
    using FirehoseSource = std::function<std::optional<FirehoseProvider::Config>()>;
    AnalyticsManager(AnalyticsEnvironment environment, FirehoseSource firehose,
                     AnalyticLocalStorage::Sender firehoseSender = {});
    ~AnalyticsManager() override;
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;
    AnalyticsManager(AnalyticsManager&&) = delete;
    AnalyticsManager& operator=(AnalyticsManager&&) = delete;

    void Initialize(const std::string& userId);
    void RegisterProvider(std::unique_ptr<BaseProvider> provider);

    void AddInstantEvent(const ClosedSchema& schema) override;
    void LogEvent(const ClosedSchema& schema) { AddInstantEvent(schema); }
    void AddOpenEvent(std::unique_ptr<OpenSchema> schema) override;
    int AddOpenEventWithKey(std::unique_ptr<OpenSchema> schema) override;
    OpenSchema* GetOpenEvent(std::type_index type) override;
    OpenSchema* GetOpenOrJoinEvent(std::type_index type, const MakeOpenSchema& make) override;
    OpenSchema* GetOpenEventWithKey(int key) override;
    OpenSchema* GetOpenOrJoinEventWithKey(int key, std::type_index type, const MakeOpenSchema& make) override;
    void CloseOpenEvent(std::type_index type) override;
    void CloseOpenEventWithKey(int key) override;

    template <typename T>
    T* GetOpenEvent() {
        return dynamic_cast<T*>(GetOpenEvent(typeid(T)));
    }
    template <typename T>
    T* GetOpenOrJoinEvent() {
        return dynamic_cast<T*>(GetOpenOrJoinEvent(typeid(T), [] { return std::make_unique<T>(); }));
    }
    template <typename T>
    void CloseOpenEvent() {
        CloseOpenEvent(typeid(T));
    }

    void CloseAnyOpenEvents();
    void FlushSession();
    void AppSuspendHasBegun(bool suspend);
    void DoOnApplicationPause(bool paused);
    void DoOnApplicationQuit() { FlushSession(); }
    const std::string& GetGameSessionID() const { return m_sessionId; }
    // Main thread, once a frame.
    void Update(double nowSeconds);

    const std::vector<std::unique_ptr<BaseProvider>>& Providers() const { return m_providersList; }
    DebugProvider* Debug() const { return m_debug; }
    FirehoseProvider* Firehose() const { return m_firehose; }
    // The join id last started for `joinKey`, or empty.
    std::string JoinId(const std::string& joinKey) const;

    void TryGenerateNewSessionID(bool fromPauseEvent);

private:
    std::int64_t Now() const;
    void StampCommonKeys(Engine::Json::Object& data);
    void StampCommonKeys(BaseSchema& schema);
    std::int32_t TimezoneOffset(std::int64_t nowMs);
    void SetAsNewInstance(const OpenSchema& schema);
    void Send(const BaseSchema& schema);
    // `table`: the record's data, its common keys set (`stamped`: just now, player included).
    void SendTable(Engine::Json::Object table, const BaseSchema& schema, bool stamped = false);
    void TrySendPlayerInstallEvent();

    AnalyticsEnvironment m_environment;
    FirehoseSource m_firehoseSource;
    AnalyticLocalStorage::Sender m_firehoseSender;
    EventIdSource m_ids;
    std::vector<std::unique_ptr<BaseProvider>> m_providersList;
    DebugProvider* m_debug = nullptr;
    FirehoseProvider* m_firehose = nullptr;
    std::map<std::type_index, std::unique_ptr<OpenSchema>> m_openSchemas;
    std::map<int, std::unique_ptr<OpenSchema>> m_openKeySchemas;
    std::map<std::string, std::string> m_jointKeys;
    int m_openSchemaKeyIndex = 0;
    std::string m_sessionId;
    std::int64_t m_previousSessionStartTime = 0;
    std::int64_t m_previousSessionEndTime = 0;
    std::int64_t m_timezoneHour = -1;  // the epoch hour the offset below was read for
    std::int32_t m_timezoneOffset = 0;
};

}  // namespace ZBAnalytics
