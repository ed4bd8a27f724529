/*
 * Filters events, wraps the accepted ones in a table with an order number and an id, and appends
 * them to the outbox. The number of new events and the player id decide when an upload is
 * requested. The id is checked again when the outbox hands over a batch, so a batch offered while
 * nobody is known is answered as failed and never reaches the sender.
 */
#include "services/analytics/OrvaneProvider.h"

#include <algorithm>

#include "backend/requests/ServiceRequests.h"
#include "core/events/GameSettingsEvents.h"
#include "engine/log/Log.h"

namespace ZBAnalytics {
namespace {
constexpr std::string_view kTag = "OrvaneProvider";
}  // namespace

AnalyticLocalStorage::Sender OrvaneProvider::BackendSender() {
    return [](const Engine::Json::Array& batch, std::function<void(bool)> done) {
        ZBServer::Requests::AnalyticsOptions options;
        options.m_events = batch;
        // `done` is shared because either callback, or the empty-key check after the call, may
        // have to report the result.
        auto shared = std::make_shared<std::function<void(bool)>>(std::move(done));
        const std::string key = ZBServer::Requests::ServerAnalytics::Send(
            options, [shared](const Engine::Json::Object&) { (*shared)(false); },
            [shared](const auto&) { (*shared)(true); }, {});
        if (key.empty()) (*shared)(false);
    };
}

OrvaneProvider::OrvaneProvider(const AnalyticsEnvironment& environment, AnalyticLocalStorage::Sender send)
    : Provider("Orvane"), m_environment(environment), m_ids(environment.idSeed) {
    AnalyticLocalStorage::Options options;
    options.folder = environment.dataFolder;
    options.prefix = "cached_analytics_";
    options.idKey = std::string(EVENT_ID_KEY);
    options.batchSize = MAX_CACHE_ENTRY_COUNT;
    // A sender passed in replaces only the backend call; it still sits behind the player check
    // below.
    AnalyticLocalStorage::Sender sender = send ? std::move(send) : BackendSender();
    // Only a known player may upload: until then the events wait on disk.
    m_localStorage = std::make_unique<AnalyticLocalStorage>(
        std::move(options), environment.postToMainThread,
        [this, sender = std::move(sender)](const Engine::Json::Array& batch, std::function<void(bool)> done) {
            if (m_userId.empty()) {
                done(false);
                return;
            }
            sender(batch, std::move(done));
        });
    // Subscribed after the outbox exists, because the handler uses it.
    m_onGameSettingsUpdated = ZBGameSettings::GameSettings::GameSettingsEvents::GameSettingsUpdated.Add(
        this, &OrvaneProvider::OnGameSettingsUpdated);
}

OrvaneProvider::~OrvaneProvider() = default;

void OrvaneProvider::SetUserId(const std::string& userId) {
    // Read before the base class overwrites the id. Only the step from no player to a known one
    // asks for an upload here; a change from one id to another does not.
    const bool wasEmpty = m_userId.empty();
    Provider::SetUserId(userId);
    // The pages written while nobody was known may go now.
    if (wasEmpty && !m_userId.empty()) m_localStorage->RequestUpload();
}

void OrvaneProvider::LogEventInternal(const std::string& eventName, const EventParameters& parameters) {
    // The mandatory list matters only while logging is switched off: its events still pass. With
    // logging on, being absent from it blocks nothing.
    const bool mandatory =
        m_orvaneList && std::find(m_orvaneList->begin(), m_orvaneList->end(), eventName) != m_orvaneList->end();
    if (!m_logEvents && !mandatory) return;
    Engine::Json::Object table;
    table.Reserve(6);
    table.Set("cumulative_session_time",
              m_environment.cumulativeSessionTime ? m_environment.cumulativeSessionTime() : std::int64_t{0});
    table.Set("event_type", eventName);
    table.Set("parameters", parameters ? Engine::Json::Value(*parameters) : Engine::Json::Value());
    table.Set("device_time_ms", m_environment.nowMs ? m_environment.nowMs() : SystemNowMs());
    // Rejected events use up no number, so the order has no gaps from filtering. It starts at 0
    // for each provider object, so the event id, not this number, tells events of different runs
    // apart.
    table.Set("order", m_order);
    ++m_order;
    std::string id = m_ids.Next();
    if (Engine::Log::MinimumLevel() == Engine::LogLevel::Debug) {
        Engine::Log::Debug(kTag, "event " + id + " created: " + eventName);
    }
    // The id is moved into the table, so the log line has to come before this.
    table.Set(std::string(EVENT_ID_KEY), std::move(id));
    m_localStorage->Append(std::move(table));
    // The 30th event since the last flush triggers the next one.
    if (++m_cachedCount >= MAX_CACHE_ENTRY_COUNT) FlushCache();
}

void OrvaneProvider::FlushCache() {
    // Reset even when no player is known: after 30 such events the count is 0 again while the
    // events stay in the outbox.
    m_cachedCount = 0;
    if (!m_userId.empty()) m_localStorage->RequestUpload();
}

void OrvaneProvider::OnGameSettingsUpdated() {
    // Leaves m_cachedCount as it is, unlike FlushCache, so the next batch of 30 is still counted
    // from the last flush.
    if (!m_userId.empty()) m_localStorage->RequestUpload();
}

}  // namespace ZBAnalytics
