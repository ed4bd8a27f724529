#pragma once
// The start-up component on the first scene. It creates every core service in a
// fixed order, registers each in Zezarude, and only then switches on the game's scene
// objects, so every service exists before any game component's creation hook runs.
// It owns the services for the life of the process and runs the pause and quit
// sequences. A second Bootstrap (in a later scene) destroys its own object.

#include <memory>
#include <string>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ZBServer::Server {
class Server;
class ServerInterface;
}  // namespace ZBServer::Server

namespace ZBServer::ClientAB {
class ClientABTestSystem;
}

namespace ZBServer::Player {
class PlayerHandler;
}

namespace ZBGameSettings::GameSettings {
class GameSettingsManager;
}

namespace ZBGameSettings::Interface {
class GameSettingsInterface;
}

namespace ZBGDPR {
class GDPRInterface;
class GDPRManager;
}  // namespace ZBGDPR

namespace ZBRating {
class RatingInterface;
class RatingsManager;
}  // namespace ZBRating

namespace ZBLocalisation {
class TextManager;
}  // namespace ZBLocalisation

namespace ZBAudio {
class AudioInterface;
class AudioManager;
}  // namespace ZBAudio

namespace ZBHaptics {
class HapticsManager;
}

namespace ZBCore {

class AdsInterface;
class AppDelegateLoudspeaker;
class CoreInputInterface;
class CoreUI;
class CoreUIInterface;
class DeviceSettingsManager;
class CrossPromotionInterface;
class GameCoreInterface;
class LocalPushNotification;
class NetworkSettingsManager;
class SaveDataInterface;
class SaveDataManager;
class UseStatsManager;
class ZBIDFAManager;
class ZBInputController;
class ZBLoadManager;
class AnalyticsStartup;

class Bootstrap : public Engine::Component {
public:
    Bootstrap();
    Bootstrap(const Bootstrap&) = delete;
    Bootstrap& operator=(const Bootstrap&) = delete;
    ~Bootstrap() override;

    // Editor-set references.
    Engine::Ref<CoreUIInterface> m_coreUIInterface;
    Engine::Ref<CoreInputInterface> m_inputInterface;
    Engine::Ref<ZBServer::Server::ServerInterface> m_serverInterface;
    Engine::Ref<SaveDataInterface> m_saveDataInterface;
    Engine::Ref<AdsInterface> m_adsInterface;
    Engine::Ref<ZBGDPR::GDPRInterface> m_gdprInterface;
    Engine::Ref<ZBAudio::AudioInterface> m_audioInterface;
    Engine::Ref<ZBGameSettings::Interface::GameSettingsInterface> m_gameSettingsInterface;
    Engine::Ref<ZBRating::RatingInterface> m_ratingInterface;
    Engine::Ref<CrossPromotionInterface> m_crossPromotionInterface;
    Engine::Ref<GameCoreInterface> m_gameCoreInterface;
    // Initially inactive; switched on, in order, at the end of start-up.
    std::vector<Engine::Ref<Engine::GameObject>> m_sceneExecutionOrder;

    // The live start-up component, or null.
    static Bootstrap* Instance();
    // True when start-up stopped on a configuration error (for example a save key
    // declared by two buckets); the message says what to fix.
    bool StartUpFailed() const { return !m_startUpError.empty(); }
    const std::string& StartUpError() const { return m_startUpError; }

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void AwakeOnce();
    void InitDebugger();
    bool InitCore();
    bool InitSaveData();
    void InitAppDelegateLoudspeaker();
    void InitDeviceSettingsManager();
    void InitCoreUI();
    void InitInput();
    void InitNetworkManager();
    void InitIDFAManager();
    void InitGameCore();
    void InitServer();
    void InitGameSettings();
    void InitGDPR();
    void InitAttribution();
    void InitLocalisation();
    void InitAnalytics();
    void InitAds();
    void InitCrossPromotion();
    void InitRating();
    void InitAudio();
    void InitHaptics();
    void InitSceneExecutionOrder();
    void HandleRecievedMemoryWarning();
    void StopStartUp(std::string message);

    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the running start-up
    static Engine::Ref<Bootstrap> s_instance;

    // Created services, in start-up order. Services built by later modules get their
    // member when they exist.
    std::unique_ptr<SaveDataManager> m_saveDataManager;
    std::unique_ptr<UseStatsManager> m_useStatsManager;
    Engine::Ref<AppDelegateLoudspeaker> m_appDelegateLoudspeaker;
    Engine::Subscription m_onMemoryWarning;  // to m_appDelegateLoudspeaker's event
    Engine::Ref<DeviceSettingsManager> m_deviceSettingsManager;
    std::unique_ptr<CoreUI> m_coreUI;
    Engine::Ref<ZBInputController> m_inputController;
    std::unique_ptr<NetworkSettingsManager> m_networkSettingsManager;
    std::unique_ptr<ZBIDFAManager> m_idfaManager;
    std::unique_ptr<LocalPushNotification> m_localPushNotification;
    std::unique_ptr<ZBLoadManager> m_loadManager;
    std::unique_ptr<ZBServer::ClientAB::ClientABTestSystem> m_clientABTestSystem;
    std::unique_ptr<ZBServer::Server::Server> m_server;
    // After the queue: the queue's pending callbacks reach these, so they go first.
    std::unique_ptr<ZBServer::Player::PlayerHandler> m_playerHandler;
    std::unique_ptr<ZBGameSettings::GameSettings::GameSettingsManager> m_gameSettingsManager;
    std::unique_ptr<ZBGDPR::GDPRManager> m_gdprManager;
    std::unique_ptr<ZBRating::RatingsManager> m_ratingsManager;
    std::unique_ptr<ZBLocalisation::TextManager> m_textManager;
    std::unique_ptr<ZBAudio::AudioManager> m_audioManager;
    Engine::Ref<ZBHaptics::HapticsManager> m_hapticsManager;
    // Attribution, AnalyticsHandler and AnalyticsManager; last, so they go first.
    std::unique_ptr<AnalyticsStartup> m_analytics;

    bool m_ownsServices = false;
    std::string m_startUpError;
};

// Registers Bootstrap and the backend's interface components for content. Safe to
// call more than once.
void RegisterStartupTypes();

}  // namespace ZBCore
