/*
 * Keeps the current game settings and refreshes them from the backend when they are read. A read
 * returns the copy in hand and, if the last success is old enough and no request is pending,
 * starts a fetch whose result comes back through the success, cache or fail callback. Initialise
 * must run first, since without m_server no fetch starts. A new player makes the settings stale
 * and fetches at once.
 */
#include "settings/fetch/GameSettingsManager.h"

#include "backend/response/ResponseObjectHandler.h"
#include "core/events/GameSettingsEvents.h"
#include "core/registry/Zezarude.h"
#include "engine/log/Log.h"
#include "settings/document/GameSettings.h"

namespace ZBGameSettings::GameSettings {
namespace {

constexpr std::string_view kTag = "GameSettingsManager";

// The answer's settings: its first settings helper object, else the hit "settings".
std::shared_ptr<GameSettings> SettingsOf(const GameSettingsManager::HandlerPtr& handler) {
    if (!handler) return nullptr;
    if (std::shared_ptr<GameSettings> helper = handler->GetHelperObject<GameSettings>()) return helper;
    return handler->GetHit<GameSettings>(std::string(GameSettings::OBJECT_ID));
}

}  // namespace

// The settings pointer is filled from the start, so reads before Initialise get code defaults, not
// null. An empty clock is replaced by the real one, because every read with a server may call it.
GameSettingsManager::GameSettingsManager(ZBCore::EpochClock deviceClock)
    : m_gameSettings(std::make_shared<GameSettings>()), m_deviceClock(std::move(deviceClock)) {
    if (!m_deviceClock) m_deviceClock = ZBCore::EpochMilliseconds;
}

void GameSettingsManager::Initialise(const IDelegate* delegate) {
    m_delegate = delegate;
    m_onNewPlayer = ZBServer::Events::ServerEvents::NewPlayer.Add(this, &GameSettingsManager::HandleNewPlayer);
    m_server = std::make_unique<ZBServer::Requests::GameSettingsServer>(*this);
    std::shared_ptr<const GameSettings> packaged = m_delegate ? m_delegate->GetGameSettings() : nullptr;
    // Without a delegate or a packaged copy, this falls back to code defaults, which keeps
    // m_gameSettings non-null for the methods that dereference it unchecked.
    m_gameSettings = packaged ? std::move(packaged) : std::make_shared<GameSettings>();
}

std::shared_ptr<const GameSettings> GameSettingsManager::GetGameSettings() {
    // Only a success stamps the time, so after a failure the next read may ask again at once. A
    // stamp of 0 makes the difference the whole epoch time, which lets the first read through.
    if (m_server && !m_requestSent && m_deviceClock() - m_lastGameSettingsRequestTime > GAME_SETTINGS_REQUEST_DELAY) {
        RequestGameSettings();
    }
    return m_gameSettings;
}

void GameSettingsManager::RequestGameSettings() {
    // Until an answer or cached copy has been seen, the cache time is 0; later requests pass the
    // longer one.
    Fetch(m_hasSettings ? static_cast<std::int32_t>(GAME_SETTINGS_REQUEST_CACHE_TIME) : 0);
}

void GameSettingsManager::Fetch(std::int32_t cacheTimeout) {
    if (!m_server) return;
    // Set before the call, so that a callback running inside it can clear the flag. Setting it
    // afterwards would mark a finished request as pending and block later reads.
    m_requestSent = true;
    const bool queued = m_server->GetGameSettings(cacheTimeout);
    // Without a player the call is answered from the cache at most and never sent, so
    // nothing would ever end this fetch: the next read may ask again.
    const ZBCore::ServerAccess* server = ZBCore::Zezarude::Server();
    if (!queued || !server || !server->GetHasAuthPlayer()) m_requestSent = false;
}

// The old settings stay readable; only their age and the cache time of the next request are reset.
void GameSettingsManager::InvalidateSettings() {
    m_lastGameSettingsRequestTime = 0;
    m_hasSettings = false;
}

void GameSettingsManager::HandleNewPlayer(const std::shared_ptr<ZBServer::Requests::Player>&) {
    InvalidateSettings();
    Fetch(0);
}

// Waits frame by frame for the pending request to end, then does one read, which fetches only if
// the delay has passed.
Engine::Routine GameSettingsManager::RepeatGameSettings() {
    while (m_requestSent) co_await Engine::NextFrame{};
    GetGameSettings();
}

std::optional<ZBCore::ForceConnectionSettings> GameSettingsManager::GetForceConnectionSettings() {
    // The local shared pointer keeps the document alive while its record is copied, even if a new
    // one replaces it meanwhile.
    const std::shared_ptr<const GameSettings> settings = GetGameSettings();
    const ForceConnectionSettings* record = GameSettingsExtensions::GetForceConnectionSettings(*settings);
    if (!record) return std::nullopt;
    return ZBCore::ForceConnectionSettings{record->enabled, record->showAfterXBoots, record->showAfterXSessions,
                                           record->showAfterXGames};
}

// An empty result means no record at all; a record without the key gives its default of 1000.
std::optional<std::int64_t> GameSettingsManager::GetLoadGameSettingsTimeout() {
    const std::shared_ptr<const GameSettings> settings = GetGameSettings();
    if (!settings->loadGameSettings) return std::nullopt;
    return settings->loadGameSettings->timeoutOnSubsequentBoots;
}

void GameSettingsManager::GetGameSettingsSuccess(const HandlerPtr& handler) {
    m_requestSent = false;
    m_hasSettings = true;
    // Stamped before the answer is examined, so an answer without settings also waits out the
    // delay instead of being asked for again on the next read.
    m_lastGameSettingsRequestTime = m_deviceClock();
    std::shared_ptr<GameSettings> settings = SettingsOf(handler);
    if (!settings) {
        Engine::Log::Warning(kTag, "the settings answer holds no settings document; the current settings stay");
        return;
    }
    // The swap comes before the event, so listeners that read the settings get the new ones.
    m_gameSettings = std::move(settings);
    if (ZBCore::ServerAccess* server = ZBCore::Zezarude::Server()) server->WriteOutCache();
    GameSettingsEvents::SendGameSettingsUpdatedEvent();
}

// A cached copy replaces the settings quietly: no time is stamped and no event sent, so it does
// not put off the next request.
void GameSettingsManager::GetGameSettingsCache(const HandlerPtr& handler) {
    m_hasSettings = true;
    if (std::shared_ptr<GameSettings> settings = SettingsOf(handler)) m_gameSettings = std::move(settings);
}

void GameSettingsManager::GetGameSettingsFail() {
    m_requestSent = false;
}

}  // namespace ZBGameSettings::GameSettings
