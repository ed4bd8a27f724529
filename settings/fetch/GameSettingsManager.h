#pragma once
// Owns the current game settings and keeps them fresh. It starts from the settings
// packaged with the game (or code defaults without them), takes the cached copy at
// once, asks the backend again when the settings are read and the last successful
// fetch is more than 10 minutes old, and refetches at once when a new player is
// created. Readers never wait: a read answers the current settings and the fetch runs
// behind it. New fetched settings raise GameSettingsUpdated and are written to the
// cache file at once.
//
// States: packaged only (no settings in place) -> cached settings in place (after the
// first stale cached answer) -> fetched settings (after a success). A new player goes
// back to "no settings in place" and fetches.

#include <cstdint>
#include <memory>
#include <optional>

#include "backend/events/ServerEvents.h"
#include "core/registry/ports/IGameSettingsService.h"
#include "core/utils/EpochTime.h"
#include "engine/events/Subscription.h"
#include "engine/routine/Routine.h"
#include "settings/fetch/GameSettingsServer.h"

namespace ZBServer::Requests {
class Player;
}

namespace ZBGameSettings::GameSettings {

class GameSettings;

class GameSettingsManager : public ZBServer::Requests::GameSettingsServer::IDelegate,
                            public ZBCore::IGameSettingsService {
public:
    static constexpr std::int64_t GAME_SETTINGS_REQUEST_DELAY = 600000;       // ms between automatic refetches
    static constexpr std::int64_t GAME_SETTINGS_REQUEST_CACHE_TIME = 540000;  // ms a cached answer is fresh
    using HandlerPtr = ZBServer::Requests::GameSettingsServer::HandlerPtr;

    // The source of the packaged settings (the scene's GameSettingsInterface).
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        // The packaged settings, or null.
        virtual std::shared_ptr<const GameSettings> GetGameSettings() const = 0;
    };

    explicit GameSettingsManager(ZBCore::EpochClock deviceClock = ZBCore::EpochMilliseconds);
    ~GameSettingsManager() override = default;
    GameSettingsManager(const GameSettingsManager&) = delete;
    GameSettingsManager& operator=(const GameSettingsManager&) = delete;

    // Once, at start-up, after the request queue and the player handler. `delegate`
    // may be null (code defaults); it is read here only.
    void Initialise(const IDelegate* delegate);

    // The current settings; starts a fetch when the last success is over 10 minutes
    // old and none is in flight.
    std::shared_ptr<const GameSettings> GetGameSettings() override;
    void RequestGameSettings();
    // Forgets the last fetch and the settings in place (the current ones stay readable).
    void InvalidateSettings();
    bool HasSettings() const { return m_hasSettings; }
    bool RequestInFlight() const { return m_requestSent; }
    std::int64_t LastGameSettingsRequestTime() const { return m_lastGameSettingsRequestTime; }
    void HandleNewPlayer(const std::shared_ptr<ZBServer::Requests::Player>& player);
    // Waits frame by frame while a fetch is in flight, then reads the settings once.
    Engine::Routine RepeatGameSettings();

    // ZBCore::IGameSettingsService
    std::optional<ZBCore::ForceConnectionSettings> GetForceConnectionSettings() override;
    std::optional<std::int64_t> GetLoadGameSettingsTimeout() override;

    // GameSettingsServer::IDelegate
    void GetGameSettingsSuccess(const HandlerPtr& handler) override;
    void GetGameSettingsCache(const HandlerPtr& handler) override;
    void GetGameSettingsFail() override;

private:
    void Fetch(std::int32_t cacheTimeout);

    std::shared_ptr<const GameSettings> m_gameSettings;
    std::int64_t m_lastGameSettingsRequestTime = 0;
    bool m_requestSent = false;
    bool m_hasSettings = false;
    const IDelegate* m_delegate = nullptr;
    std::unique_ptr<ZBServer::Requests::GameSettingsServer> m_server;
    ZBCore::EpochClock m_deviceClock;
    Engine::Subscription m_onNewPlayer;
};

}  // namespace ZBGameSettings::GameSettings
