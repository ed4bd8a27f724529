/*
 * Turns typed records into JSON tables, stamps them and hands them to the providers. An instant
 * record is stamped and sent in one go. An open record is stamped when added, waits in a map under
 * its type or an integer key, and goes through SendTable when closed. Session, join and record ids
 * are made here, and both kinds of record share them. Initialize must come first, since it makes
 * the session id that every stamp copies and registers the providers.
 */
#include "services/analytics/AnalyticsManager.h"

#include <ctime>

#include "core/analytics/schemas/AnalyticsParams.h"
#include "core/analytics/schemas/AnalyticsSchemas.h"
#include "core/registry/Zezarude.h"
#include "engine/codec/Digest.h"
#include "engine/log/Log.h"
#include "services/analytics/DebugProvider.h"

namespace ZBAnalytics {
namespace {
constexpr std::string_view kTag = "AnalyticsManager";

// Whole hours east of UTC, cut toward zero: an offset of -18000 seconds gives -5. A time that
// can't be converted gives 0.
std::int32_t TimezoneOffsetHours(std::int64_t nowMs) {
    const std::time_t seconds = static_cast<std::time_t>(nowMs / 1000);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<std::int32_t>(local.tm_gmtoff / 3600);
}

std::string Text(const std::function<std::string()>& source) {
    return source ? source() : std::string();
}
}  // namespace

// The id source is seeded from the member, since the parameter has been moved from by then. This
// relies on `m_environment` being declared before `m_ids`.
AnalyticsManager::AnalyticsManager(AnalyticsEnvironment environment, FirehoseSource firehose,
                                   AnalyticLocalStorage::Sender firehoseSender)
    : m_environment(std::move(environment)),
      m_firehoseSource(std::move(firehose)),
      m_firehoseSender(std::move(firehoseSender)),
      m_ids(m_environment.idSeed) {}

AnalyticsManager::~AnalyticsManager() = default;

std::int64_t AnalyticsManager::Now() const {
    return m_environment.nowMs ? m_environment.nowMs() : SystemNowMs();
}

void AnalyticsManager::Initialize(const std::string& /*userId*/) {
    // Comes before the install event below, which would otherwise be stamped with an empty session
    // id.
    TryGenerateNewSessionID(false);
    if (m_firehoseSource && m_firehoseSource()) {
        auto firehose = std::make_unique<FirehoseProvider>(
            m_environment,
            [source = m_firehoseSource] {
                // The stream may be switched off in the settings after this provider was made, and
                // it still needs a configuration to work with.
                return source().value_or(FirehoseProvider::Config{1, {}});
            },
            m_firehoseSender);
        m_firehose = firehose.get();
        RegisterProvider(std::move(firehose));
        auto debug = std::make_unique<DebugProvider>();
        m_debug = debug.get();
        RegisterProvider(std::move(debug));
    }
    TrySendPlayerInstallEvent();
}

void AnalyticsManager::RegisterProvider(std::unique_ptr<BaseProvider> provider) {
    if (provider) m_providersList.push_back(std::move(provider));
}

// Without a core the flag can be neither read nor stored, so the event is then added at each
// Initialize.
void AnalyticsManager::TrySendPlayerInstallEvent() {
    ZBCore::CoreAccess* core = ZBCore::Zezarude::Core();
    const std::string key(SENT_PLAYER_INSTALL_EVENT);
    if (core && core->GetBool(key, false)) return;
    AddInstantEvent(PlayerInstallSchema());
    if (core) core->SetBool(key, true);
}

// Keeps the session id after a short break and makes a new one otherwise. With a pause at 500000
// ms, a return at 620000 is a gap of 120000 and keeps the id, while 620001 reaches SESSION_GAP_MS
// and replaces it.
void AnalyticsManager::TryGenerateNewSessionID(bool fromPauseEvent) {
    const std::int64_t now = Now();
    const bool keep = !m_sessionId.empty() && (m_previousSessionStartTime != 0 || m_previousSessionEndTime != 0) &&
                      m_previousSessionEndTime >= m_previousSessionStartTime &&
                      now - m_previousSessionEndTime < SESSION_GAP_MS;
    if (!keep) {
        // The time is part of the hashed text, so one device gets a different id for each new
        // session.
        m_sessionId = Engine::Digest::HexUpper(Engine::Digest::Md5(Text(m_environment.vendorId) + std::to_string(now)));
    }
    m_previousSessionStartTime = now;
    // After a resume the end time stays older than the start time until the next pause sets it. A
    // second resume with no pause between therefore fails the order check above and starts a new
    // session.
    if (!fromPauseEvent) m_previousSessionEndTime = now;
}

std::int32_t AnalyticsManager::TimezoneOffset(std::int64_t nowMs) {
    // Read once an hour: the offset changes only on the hour.
    const std::int64_t hour = nowMs / 3'600'000;
    if (hour != m_timezoneHour) {
        m_timezoneHour = hour;
        m_timezoneOffset = TimezoneOffsetHours(nowMs);
    }
    return m_timezoneOffset;
}

// Creation time and record id are set only when missing, so values already in the record survive;
// the other keys are overwritten.
void AnalyticsManager::StampCommonKeys(Engine::Json::Object& data) {
    const std::int64_t now = Now();
    data.Reserve(data.Size() + 13);
    if (!data.Contains(Params::EVENT_INFO_CREATED)) data.Set(std::string(Params::EVENT_INFO_CREATED), now);
    data.Set(std::string(Params::EVENT_INFO_TIMEZONE_OFFSET), TimezoneOffset(now));
    data.Set(std::string(Params::APP_SESSION_ID),
             m_environment.appSessionNumber ? m_environment.appSessionNumber() : std::int64_t{0});
    data.Set(std::string(Params::GAME_SESSION_ID), m_sessionId);
    data.Set(std::string(Params::GAME_INFO_ID), "palvern");
    data.Set(std::string(Params::GAME_PLAYER_ID), Text(m_environment.playerId));
    data.Set(std::string(Params::APP_INSTALL_ID), Text(m_environment.installId));
    data.Set(std::string(Params::GAME_VENDOR_ID), Text(m_environment.vendorId));
    if (!data.Contains(Params::EVENT_INFO_ID)) data.Set(std::string(Params::EVENT_INFO_ID), m_ids.Next());
}

void AnalyticsManager::StampCommonKeys(BaseSchema& schema) {
    StampCommonKeys(schema.MutableData());
}

// SendTable gets a copy of the data, so the keys it adds don't go into the record itself.
void AnalyticsManager::Send(const BaseSchema& schema) {
    SendTable(schema.Data(), schema);
}

void AnalyticsManager::SendTable(Engine::Json::Object table, const BaseSchema& schema, bool stamped) {
    // Checked here as well as in AddInstantEvent, because consent may be withdrawn while a record
    // is open; closing it then discards it.
    if (m_environment.canTrack && !m_environment.canTrack()) return;
    table.Set(std::string(Params::EVENT_INFO_TYPE), schema.EventName());
    // An open record may have been stamped before the player id was known, so the id is read again
    // on closing. A table stamped a moment ago has it already.
    if (!stamped) table.Set(std::string(Params::GAME_PLAYER_ID), Text(m_environment.playerId));
    table.Set(std::string(Params::EVENT_INFO_SUBMITTED), Now());
    if (const auto* open = dynamic_cast<const OpenSchema*>(&schema); open && open->RequiresJoinKey()) {
        // Looked up at sending, not at opening, so the record carries the newest id for its join
        // key. With no id started for that key, the field is left out.
        const std::string joinId = JoinId(open->GetUniqueKeyForJoin());
        if (!joinId.empty()) table.Set(std::string(Params::EVENT_JOIN_ID), joinId);
    }
    const Engine::Json::Value* id = table.Find(Params::EVENT_INFO_ID);
    // Points into `table`, so it must not be used after the table is moved below.
    const std::string* idText = id ? id->AsString() : nullptr;
    if (Engine::Log::MinimumLevel() == Engine::LogLevel::Debug) {
        Engine::Log::Debug(kTag, "record " + (idText ? *idText : std::string()) + " created: " + schema.EventName());
    }
    if (m_providersList.empty()) return;
    // All providers share one table, const so that none can alter what the others get.
    const auto shared = std::make_shared<const Engine::Json::Object>(std::move(table));
    for (const std::unique_ptr<BaseProvider>& provider : m_providersList) provider->LogEventInternal(shared);
}

void AnalyticsManager::AddInstantEvent(const ClosedSchema& schema) {
    // Tested before the copy and the stamping, which would be wasted on a record that can't be
    // sent.
    if (m_environment.canTrack && !m_environment.canTrack()) return;
    Engine::Json::Object table = schema.Data();
    StampCommonKeys(table);
    SendTable(std::move(table), schema, true);
}

std::string AnalyticsManager::JoinId(const std::string& joinKey) const {
    const auto found = m_jointKeys.find(joinKey);
    return found == m_jointKeys.end() ? std::string() : found->second;
}

// Replaces the id under this join key, so records sent from now on no longer share an id with
// those sent earlier.
void AnalyticsManager::SetAsNewInstance(const OpenSchema& schema) {
    m_jointKeys[schema.GetUniqueKeyForJoin()] = m_ids.NextGuid();
}

void AnalyticsManager::AddOpenEvent(std::unique_ptr<OpenSchema> schema) {
    if (!schema) return;
    SetAsNewInstance(*schema);
    const OpenSchema& added = *schema;
    // Taken through a reference to get the record's actual class, the same key that
    // GetOpenEvent<T>() looks up with typeid(T).
    const std::type_index type(typeid(added));
    if (m_openSchemas.contains(type)) return;  // the open one stays; only the join id is new
    StampCommonKeys(*schema);
    m_openSchemas.emplace(type, std::move(schema));
}

// Keys count up from 0, and -1 means the record was not kept. The next key may be taken already,
// since GetOpenOrJoinEventWithKey stores under a key its caller chooses; the counter then stays
// where it is.
int AnalyticsManager::AddOpenEventWithKey(std::unique_ptr<OpenSchema> schema) {
    if (!schema) return -1;
    SetAsNewInstance(*schema);
    if (m_openKeySchemas.contains(m_openSchemaKeyIndex)) return -1;
    StampCommonKeys(*schema);
    const int key = m_openSchemaKeyIndex++;
    m_openKeySchemas.emplace(key, std::move(schema));
    return key;
}

OpenSchema* AnalyticsManager::GetOpenEvent(std::type_index type) {
    const auto found = m_openSchemas.find(type);
    return found == m_openSchemas.end() ? nullptr : found->second.get();
}

// Unlike AddOpenEvent, this starts no new join id, so a record made here shares the current one
// for its key. The map owns the record, and the returned pointer is good only until it is closed.
OpenSchema* AnalyticsManager::GetOpenOrJoinEvent(std::type_index type, const MakeOpenSchema& make) {
    if (OpenSchema* open = GetOpenEvent(type)) return open;
    std::unique_ptr<OpenSchema> schema = make ? make() : nullptr;
    if (!schema) return nullptr;
    StampCommonKeys(*schema);
    OpenSchema* raw = schema.get();
    m_openSchemas[type] = std::move(schema);
    return raw;
}

OpenSchema* AnalyticsManager::GetOpenEventWithKey(int key) {
    const auto found = m_openKeySchemas.find(key);
    return found == m_openKeySchemas.end() ? nullptr : found->second.get();
}

// An open record counts as found only if its class is exactly `type`. Otherwise a new one takes
// over the key, and pointers to the earlier record become invalid.
OpenSchema* AnalyticsManager::GetOpenOrJoinEventWithKey(int key, std::type_index type, const MakeOpenSchema& make) {
    OpenSchema* open = GetOpenEventWithKey(key);
    if (open) {
        const OpenSchema& found = *open;
        if (std::type_index(typeid(found)) == type) return open;
    }
    std::unique_ptr<OpenSchema> schema = make ? make() : nullptr;
    if (!schema) return nullptr;
    StampCommonKeys(*schema);
    OpenSchema* raw = schema.get();
    m_openKeySchemas[key] = std::move(schema);
    return raw;
}

void AnalyticsManager::CloseOpenEvent(std::type_index type) {
    const auto found = m_openSchemas.find(type);
    if (found == m_openSchemas.end()) return;
    // Taken out of the map before sending, so the record no longer counts as open when the
    // providers get it. The move must precede the erase, which ends the iterator.
    const std::unique_ptr<OpenSchema> schema = std::move(found->second);
    m_openSchemas.erase(found);
    Send(*schema);
}

void AnalyticsManager::CloseOpenEventWithKey(int key) {
    const auto found = m_openKeySchemas.find(key);
    if (found == m_openKeySchemas.end()) return;
    const std::unique_ptr<OpenSchema> schema = std::move(found->second);
    m_openKeySchemas.erase(found);
    Send(*schema);
}

void AnalyticsManager::CloseAnyOpenEvents() {
    auto byType = std::move(m_openSchemas);
    auto byKey = std::move(m_openKeySchemas);
    // A moved-from map is valid but not guaranteed to be empty, so both are cleared. Join ids and
    // the key counter stay, so keys already handed out are not given again.
    m_openSchemas.clear();
    m_openKeySchemas.clear();
    for (const auto& [type, schema] : byType) Send(*schema);
    for (const auto& [key, schema] : byKey) Send(*schema);
}

// Open records are closed first, so they reach the providers in time for this flush.
void AnalyticsManager::FlushSession() {
    CloseAnyOpenEvents();
    for (const std::unique_ptr<BaseProvider>& provider : m_providersList) provider->FlushSession();
}

void AnalyticsManager::AppSuspendHasBegun(bool suspend) {
    for (const std::unique_ptr<BaseProvider>& provider : m_providersList) provider->AppSuspendHasBegun(suspend);
}

void AnalyticsManager::DoOnApplicationPause(bool paused) {
    if (paused) {
        // The end time is what the next resume measures its gap from. The ENDED record is added
        // before the flush, so it goes out with it and still carries this session's id.
        m_previousSessionEndTime = Now();
        AddInstantEvent(SessionSchema(SessionSchema::State::ENDED));
        FlushSession();
    } else {
        // The session id is settled first, so the STARTED record carries the id of the session
        // that begins or continues here.
        TryGenerateNewSessionID(true);
        AddInstantEvent(SessionSchema(SessionSchema::State::STARTED));
    }
}

void AnalyticsManager::Update(double nowSeconds) {
    for (const std::unique_ptr<BaseProvider>& provider : m_providersList) provider->Update(nowSeconds);
}

}  // namespace ZBAnalytics
