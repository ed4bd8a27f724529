/*
 * Appends each record to the outbox and asks for an upload once enough have been counted; the
 * outbox hands batches to the sender, which answers through `done`. The settings are held in
 * m_current, which both the logging path and the default sender read, so a settings update changes
 * the threshold and the address together.
 */
#include "services/analytics/FirehoseProvider.h"

#include "backend/requests/Request.h"
#include "core/analytics/schemas/AnalyticsParams.h"
#include "core/events/GameSettingsEvents.h"
#include "core/registry/Zezarude.h"
#include "engine/json/JsonText.h"
#include "engine/log/Log.h"

namespace ZBAnalytics {
namespace {
constexpr std::string_view kTag = "FirehoseProvider";
}  // namespace

FirehoseProvider::FirehoseProvider(const AnalyticsEnvironment& environment, ConfigSource config,
                                   AnalyticLocalStorage::Sender send)
    : m_environment(environment), m_config(std::move(config)) {
    AnalyticLocalStorage::Options options;
    options.folder = environment.dataFolder;
    options.prefix = "cached_records_";
    options.idKey = std::string(Params::EVENT_INFO_ID);
    options.batchSize = 50;
    if (!send) {
        // The endpoint is looked up when a batch is sent, not here, so batches already waiting go
        // to the address in force at that moment.
        send = StreamSender([this] { return m_current.endpoint; }, environment.playerId, environment.vendorId);
    }
    // Fills m_current at once, since the subscription below only brings later updates and the
    // defaults have no endpoint.
    OnGameSettingsUpdated();
    m_onGameSettingsUpdated = ZBGameSettings::GameSettings::GameSettingsEvents::GameSettingsUpdated.Add(
        this, &FirehoseProvider::OnGameSettingsUpdated);
    m_localStorage =
        std::make_unique<AnalyticLocalStorage>(std::move(options), environment.postToMainThread, std::move(send));
}

FirehoseProvider::~FirehoseProvider() = default;

void FirehoseProvider::LogEventInternal(const std::shared_ptr<const Engine::Json::Object>& record) {
    if (m_current.endpoint.empty()) return;  // nowhere to go: not kept
    m_localStorage->Append(record);
    ++m_cachedCount;
    // During a suspend, records are still stored and counted, but reaching the count does not
    // start an upload; FlushSession still does. With countToSend at 1, each record outside a
    // suspend asks for one.
    if (!m_suspendHasBegun && m_cachedCount >= m_current.countToSend) Flush();
}

void FirehoseProvider::Flush() {
    // Counts records since the last request, not those waiting in the outbox: it drops to 0
    // whether or not the upload succeeds.
    m_cachedCount = 0;
    m_localStorage->RequestUpload();
}

std::string FirehoseProvider::JoinRecords(const Engine::Json::Array& batch, const std::string& playerId) {
    std::string body;
    for (const Engine::Json::Value& value : batch) {
        const Engine::Json::Object* record = value.AsObject();
        // Entries that are not objects are left out of the body without failing the batch.
        if (!record) continue;
        const Engine::Json::Value* player = record->Find(Params::GAME_PLAYER_ID);
        const std::string* text = player ? player->AsString() : nullptr;
        // An id that is missing, not a string or empty counts as none. The id is set on a copy,
        // because the batch is const, so a record logged before the player was known leaves with
        // the id known at sending.
        if (!text || text->empty()) {
            Engine::Json::Object filled = *record;
            filled.Set(std::string(Params::GAME_PLAYER_ID), playerId);
            Engine::Json::WriteTo(body, Engine::Json::Value(std::move(filled)));
        } else {
            Engine::Json::WriteTo(body, value);
        }
    }
    return body;
}

AnalyticLocalStorage::Sender FirehoseProvider::StreamSender(std::function<std::string()> endpoint,
                                                            std::function<std::string()> playerId,
                                                            std::function<std::string()> vendorId) {
    return [endpoint = std::move(endpoint), playerId = std::move(playerId), vendorId = std::move(vendorId)](
               const Engine::Json::Array& batch, std::function<void(bool)> done) {
        ZBCore::ServerAccess* server = ZBCore::Zezarude::Server();
        const std::string address = endpoint ? endpoint() : std::string();
        if (!server || !server->HasServer() || address.empty()) {
            // With no server or no address the batch is answered as failed straight away, and no
            // request is built.
            done(false);
            return;
        }
        ZBServer::Requests::Request request;
        request.method = "POST";
        request.urlOverride = address;
        request.requestData.argsString = JoinRecords(batch, playerId ? playerId() : std::string());
        request.forceDoRequest = true;
        request.ignoreFrozenRequestsFlag = true;
        // Both callbacks and the empty-key check below may need `done`, so they share one copy of
        // it.
        auto shared = std::make_shared<std::function<void(bool)>>(std::move(done));
        const std::string key = server->AddRequest(
            request, {},
            [shared, vendorId](const Engine::Json::Object& error) {
                const Engine::Json::Value* code = error.Find("code");
                Engine::Log::Warning(kTag, "EventErrorCallback");
                // "-2" is logged when the error carries no code.
                Engine::Log::Warning(
                    kTag, "EventErrorCallback statusCode: " + (code ? Engine::Json::Write(*code) : std::string("-2")) +
                              ", vendorID: " + (vendorId ? vendorId() : std::string()));
                (*shared)(false);
            },
            [shared](const auto&) { (*shared)(true); }, {}, 0, -1.0f);
        // An empty key is taken to mean the request was not queued, so the failure is reported
        // here.
        if (key.empty()) (*shared)(false);
    };
}

}  // namespace ZBAnalytics
