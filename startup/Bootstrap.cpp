/*
 * Brings the game's services up in one fixed order, passes pause and quit on to them, and
 * withdraws them at the end. Awake lets a single component through to AwakeOnce, which builds save
 * data and the core first, then the server, the settings and the services that follow. Finished
 * groups are handed to the Zezarude registry as bare pointers, while this component keeps the
 * services. The flag m_ownsServices, set once the core group is filled, decides whether pause,
 * quit and release have anything to act on.
 */
#include "startup/Bootstrap.h"

#include <fmt/format.h>

#include <functional>

#include "backend/clientab/ClientABTestSystem.h"
#include "backend/player/PlayerHandler.h"
#include "backend/server/PlatformServerSettings.h"
#include "backend/server/Server.h"
#include "backend/server/ServerInterface.h"
#include "backend/server/ServerRegistration.h"
#include "core/audio/AudioInterface.h"
#include "core/audio/AudioManager.h"
#include "core/device/DeviceSettingsManager.h"
#include "core/events/CoreEvents.h"
#include "core/haptics/HapticsManager.h"
#include "core/idfa/ZBIDFAManager.h"
#include "core/interfaces/AdsInterface.h"
#include "core/interfaces/CoreInputInterface.h"
#include "core/interfaces/CoreUIInterface.h"
#include "core/interfaces/CrossPromotionInterface.h"
#include "core/interfaces/GameCoreInterface.h"
#include "core/interfaces/SaveDataInterface.h"
#include "core/localisation/TextManager.h"
#include "core/network/NetworkSettingsManager.h"
#include "core/platform/AppDelegateLoudspeaker.h"
#include "core/registry/Zezarude.h"
#include "core/save/SaveDataManager.h"
#include "core/save/VendorId.h"
#include "core/shell/CoreUI.h"
#include "core/shell/LocalPushNotification.h"
#include "core/shell/ZBInputController.h"
#include "core/shell/ZBLoadManager.h"
#include "core/stats/UseStatsManager.h"
#include "core/ui/HardwareBackButton.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/platform/AdvertisingIdentifier.h"
#include "engine/platform/Device.h"
#include "engine/platform/PushNotifications.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/world/Platform.h"
#include "engine/world/World.h"
#include "services/ServicesRegistration.h"
#include "services/gdpr/GDPRInterface.h"
#include "services/gdpr/GDPRManager.h"
#include "services/rating/RatingInterface.h"
#include "services/rating/RatingsManager.h"
#include "settings/SettingsRegistration.h"
#include "settings/fetch/GameSettingsManager.h"
#include "settings/interface/GameSettingsInterface.h"
#include "startup/AnalyticsStartup.h"

namespace ZBCore {
namespace {
constexpr std::string_view kTag = "Bootstrap";

// FNV-1a: a stable hash of the install id for seeding, the same on every build.
std::uint64_t StableHash(std::string_view text) {
    // These are the standard 64-bit FNV offset basis and prime. The multiplication is meant to
    // wrap modulo 2^64, which unsigned arithmetic guarantees. Empty text gives the offset basis
    // unchanged, and the one-letter text "a" gives 0xaf63dc4c8601ec8c.
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}
}  // namespace

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the running start-up
Engine::Ref<Bootstrap> Bootstrap::s_instance;

Bootstrap::Bootstrap() = default;
// Kept in this file, where the service types are complete, so the owned services can be deleted.
Bootstrap::~Bootstrap() = default;

// Null until a component has passed Awake, and null again once that component is destroyed.
Bootstrap* Bootstrap::Instance() {
    return s_instance.Get();
}

void Bootstrap::Awake() {
    // The duplicate leaves before it touches s_instance or builds a service, so the live start-up
    // is not disturbed by its removal.
    if (s_instance) {
        Engine::Log::Info(kTag, "a start-up component is already live; this one removes itself");
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    // Set before the services are built, and left set even if start-up stops, so a later component
    // still removes itself instead of trying again.
    s_instance = this;
    Engine::Object::DontDestroyOnLoad(&GetGameObject());
    AwakeOnce();
}

// The whole start-up order. A service that another module of the game builds is a
// one-line slot until that module exists; its group is filled with no service, so
// the facade answers with defaults instead of failing.
void Bootstrap::AwakeOnce() {
    InitDebugger();
    // The later steps use the platform and the save data manager without checking them, so they
    // must not run after a failed core.
    if (!InitCore()) return;
    InitGameCore();
    InitServer();
    InitGameSettings();
    InitGDPR();
    InitAttribution();
    InitLocalisation();
    // The object has existed since InitCore, which registered it; it is initialised only here,
    // once the text service is in place.
    m_localPushNotification->Initialise();
    // Needs InitAttribution to have created m_analytics and InitServer to have made the player id
    // available.
    InitAnalytics();
    InitAds();
    InitCrossPromotion();
    InitRating();
    InitAudio();
    InitHaptics();
    // Runs last so that the scene objects it wakes find the registry groups already filled.
    InitSceneExecutionOrder();
}

void Bootstrap::InitDebugger() {
    // The core's debug logger is the engine log; its level is set by the app's flags.
    Engine::Log::Debug(kTag, "start-up begins");
}

// Answers false only when save data could not start. In that case nothing has been registered and
// m_ownsServices stays false, so pause, quit and destroy leave the unbuilt services alone.
bool Bootstrap::InitCore() {
    if (!InitSaveData()) return false;
    InitAppDelegateLoudspeaker();
    InitDeviceSettingsManager();
    InitCoreUI();
    InitInput();
    InitNetworkManager();
    InitIDFAManager();
    // InitWebResourcesManager: the downloaded-file cache is not used by this game.
    m_localPushNotification = std::make_unique<LocalPushNotification>();
    // The input controller may be null here, as InitInput creates one only when the scene sets an
    // input interface.
    Zezarude::Instance().InitialiseCoreZezarude(
        m_saveDataManager.get(), m_useStatsManager.get(), m_deviceSettingsManager.Get(), m_localPushNotification.get(),
        m_coreUI.get(), m_networkSettingsManager.get(), nullptr, m_inputController.Get(), m_idfaManager.get());
    // From this point the registry points at objects owned here, so OnDestroy has to empty it.
    m_ownsServices = true;
    m_idfaManager->SetExistingTrackingEnabled();
    return true;
}

bool Bootstrap::InitSaveData() {
    Engine::Platform* platform = GetWorld().Platform();
    // This check covers the whole start-up: later steps dereference the platform without testing
    // it again.
    if (!platform || !platform->preferences) {
        StopStartUp("no preference store: the app must hand the world its platform before loading the first scene");
        return false;
    }
    m_saveDataManager = std::make_unique<SaveDataManager>(*platform->preferences);
    if (!m_saveDataManager->Initialise(m_saveDataInterface.Get())) {
        // Drops the half-started manager. The play statistics are created only after this point,
        // so they never receive a failed one.
        m_saveDataManager.reset();
        StopStartUp("save data could not start: two buckets declare the same key (see the error above)");
        return false;
    }
    m_useStatsManager = std::make_unique<UseStatsManager>();
    m_useStatsManager->Initialise(m_saveDataManager.get());
    return true;
}

void Bootstrap::InitAppDelegateLoudspeaker() {
    Engine::GameObject& object = GetWorld().CreateGameObject("AppDelegateLoudspeaker");
    Engine::Object::DontDestroyOnLoad(&object);
    AppDelegateLoudspeaker& listener = object.AddComponent<AppDelegateLoudspeaker>();
    listener.SetCanReceiveMessages();
    // The handler is bound to this component, so the subscription is kept in a member for
    // OnDestroy to end.
    m_onMemoryWarning = listener.MemoryWarningEvent.Add(this, &Bootstrap::HandleRecievedMemoryWarning);
    m_appDelegateLoudspeaker = &listener;
}

void Bootstrap::InitDeviceSettingsManager() {
    Engine::GameObject& object = GetWorld().CreateGameObject("DeviceSettingsManager");
    // The new object becomes a sibling of this component's object when there is a parent, and
    // otherwise stays at the top level.
    if (Engine::Transform* parent = GetTransform().Parent()) object.GetTransform().SetParent(parent, false);
    Engine::Object::DontDestroyOnLoad(&object);
    m_deviceSettingsManager = &object.AddComponent<DeviceSettingsManager>();
}

void Bootstrap::InitCoreUI() {
    m_coreUI = std::make_unique<CoreUI>();
    m_coreUI->Initialise(m_coreUIInterface.Get());
    // The device's back button reaches pop-ups and screens as CoreEvents::SystemBackPressed.
    Engine::GameObject& backButton = GetWorld().CreateGameObject("HardwareBackButton");
    Engine::Object::DontDestroyOnLoad(&backButton);
    backButton.AddComponent<ZBUserInterface::HardwareBackButton>();
}

void Bootstrap::InitInput() {
    if (!m_inputInterface) return;
    Engine::GameObject& object = GetWorld().CreateGameObject("ZBInputController");
    ZBInputController& controller = object.AddComponent<ZBInputController>();
    controller.Initialise(m_inputInterface.Get());
    Engine::Object::DontDestroyOnLoad(&object);
    m_inputController = &controller;
}

void Bootstrap::InitNetworkManager() {
    m_networkSettingsManager = std::make_unique<NetworkSettingsManager>();
    m_networkSettingsManager->Initialise(m_coreUIInterface.Get());
}

void Bootstrap::InitIDFAManager() {
    m_idfaManager = std::make_unique<ZBIDFAManager>();
    m_idfaManager->Initialise(m_coreUIInterface.Get(), nullptr);
}

void Bootstrap::InitGameCore() {
    m_loadManager = std::make_unique<ZBLoadManager>();
    // The UI interface is optional; without it the load manager is given a null canvas.
    const CoreUIInterface* coreUI = m_coreUIInterface.Get();
    m_loadManager->Initialise(m_gameCoreInterface.Get(), coreUI ? coreUI->GetCanvas() : nullptr);
    Zezarude::Instance().InitialiseGameCoreZezarude(m_loadManager.get(), nullptr);
}

// Ends in one of two ways: with a player handler in normal running, or without one in the forced
// test mode. The start-up goes on after both, so later code must accept a null player handler.
void Bootstrap::InitServer() {
    Engine::World& world = GetWorld();
    const Engine::Platform& platform = *world.Platform();
    m_clientABTestSystem = std::make_unique<ZBServer::ClientAB::ClientABTestSystem>();
    m_clientABTestSystem->Initialise(m_serverInterface.Get(), m_saveDataManager.get());
    // The settings document must be known before the cache loads and answers arrive.
    ZBGameSettings::RegisterGameSettingsTypes();

    // Stays an empty function when there is no device, so it has to be tested before being called.
    std::function<std::string()> vendorId;
    if (platform.device) {
        // The save data manager is captured as a bare pointer, so this callback must not be called
        // after that manager is gone.
        vendorId = [saveData = m_saveDataManager.get(), device = platform.device] {
            return VendorID(*saveData, *device);
        };
    }
    m_server = std::make_unique<ZBServer::Server::Server>(
        ZBServer::Server::PlatformServerSettings(platform, std::move(vendorId)));
    m_server->Initialise(m_serverInterface.Get());
    m_server->TryInitialiseForceABSystem();
    // Two installations started alike (same seed) still draw their groups apart.
    m_clientABTestSystem->SeedDraws(world.Random().Seed() ^ StableHash(m_server->GetInstallID()));
    // Asked only after TryInitialiseForceABSystem has had its chance. In this mode the group is
    // registered with no player handler, and m_playerHandler stays null.
    if (m_server->IsForceABTestMode()) {
        Zezarude::Instance().InitialiseServerZezarude(m_server.get(), m_clientABTestSystem.get(), nullptr);
        return;
    }
    ZBServer::Player::PlayerHandler::Platform playerPlatform;
    if (const Engine::Device* device = platform.device) {
        playerPlatform.languageCode = [device] { return device->LanguageCode(); };
        // The model, system and processor are fixed texts; only the memory size is read from the
        // device, each time the description is asked for.
        playerPlatform.deviceDescription = [device] {
            ZBAnalytics::DeviceDescription description;
            description.model = "desktop";
            description.os = "linux";
            description.processorType = "x86_64";
            description.systemMemoryMB = device->SystemMemoryMB();
            return description;
        };
    }
    playerPlatform.advertisingIdentifier = &Engine::AdvertisingIdentifier::Of(world);
    playerPlatform.pushNotifications = &Engine::PushNotifications::Of(world);
    playerPlatform.crashReporter = platform.crashReporter;
    m_playerHandler = std::make_unique<ZBServer::Player::PlayerHandler>();
    m_playerHandler->Initialise(*m_server, std::move(playerPlatform), m_clientABTestSystem.get());
    Zezarude::Instance().InitialiseServerZezarude(m_server.get(), m_clientABTestSystem.get(), m_playerHandler.get());
}

// The order matters: the manager is initialised with the packaged settings, then registered, then
// connected to the network check, and only then read. The read may start a fetch, and by that time
// everything that looks for the settings can find them.
void Bootstrap::InitGameSettings() {
    m_gameSettingsManager = std::make_unique<ZBGameSettings::GameSettings::GameSettingsManager>();
    m_gameSettingsManager->Initialise(m_gameSettingsInterface.Get());
    Zezarude::Instance().InitialiseGameSettingsZezarude(m_gameSettingsManager.get());
    // The connection check reads its force-connection record from the settings.
    m_networkSettingsManager->SetForceConnectionSource(
        [manager = m_gameSettingsManager.get()] { return manager->GetForceConnectionSettings(); });
    // The first read: the cached copy comes in at once and the fetch starts.
    m_gameSettingsManager->GetGameSettings();
}

void Bootstrap::InitGDPR() {
    Engine::World& world = GetWorld();
    ZBGDPR::GDPRManager::Platform platform;
    // Without a device the region callback stays empty, so the manager must be ready for a missing
    // region source.
    if (const Engine::Device* device = world.Platform()->device) {
        platform.region = [device] { return device->Region(); };
    }
    platform.advertisingIdentifier = &Engine::AdvertisingIdentifier::Of(world);
    m_gdprManager = std::make_unique<ZBGDPR::GDPRManager>(std::move(platform));
    m_gdprManager->Initialise(m_gdprInterface.Get());
    Zezarude::Instance().InitialiseGDPRZezarude(m_gdprManager.get());
}

// Creates the object that InitAnalytics, Update and the pause and quit handlers share. Only its
// attribution part starts here; the analytics services follow after localisation.
void Bootstrap::InitAttribution() {
    m_analytics = std::make_unique<AnalyticsStartup>(GetWorld(), m_saveDataManager.get(), m_useStatsManager.get());
    m_analytics->InitAttribution();
}

void Bootstrap::InitLocalisation() {
    m_textManager = std::make_unique<ZBLocalisation::TextManager>();
    m_textManager->Initialise();
    Zezarude::Instance().InitialiseLocalisationZezarude(m_textManager.get());
}

void Bootstrap::InitAnalytics() {
    // The player id is empty when the server knows none yet, for example before a player has been
    // created; analytics then starts without it.
    m_analytics->InitAnalytics(m_server ? m_server->GetPlayerID() : std::string());
}

void Bootstrap::InitAds() {
    Zezarude::Instance().InitialiseAdsZezarude();
}

void Bootstrap::InitCrossPromotion() {
    Zezarude::Instance().InitialiseCrossPromotionZezarude();
}

void Bootstrap::InitRating() {
    m_ratingsManager = std::make_unique<ZBRating::RatingsManager>();
    m_ratingsManager->Initialise(m_ratingInterface.Get());
    Zezarude::Instance().InitialiseRatingZezarude(m_ratingsManager.get());
}

void Bootstrap::InitAudio() {
    m_audioManager = std::make_unique<ZBAudio::AudioManager>(GetWorld(), m_saveDataManager.get());
    m_audioManager->Initialise(m_audioInterface.Get());
    Zezarude::Instance().InitialiseAudioZezarude(m_audioManager.get());
}

// Unlike most services this one is a scene component: its game object owns it, and this class only
// refers to it.
void Bootstrap::InitHaptics() {
    Engine::GameObject& object = GetWorld().CreateGameObject("Haptics", GetTransform().Parent());
    Engine::Object::DontDestroyOnLoad(&object);
    auto& haptics = object.AddComponent<ZBHaptics::HapticsManager>();
    haptics.Initialise(m_saveDataManager.get());
    m_hapticsManager = &haptics;
    Zezarude::Instance().InitialiseHapticsZezarude(&haptics);
}

void Bootstrap::InitSceneExecutionOrder() {
    // Objects are switched on one by one in list order, so an earlier entry is active before a
    // later one. Empty entries are skipped: with the second of three unset, the first and third
    // are activated.
    for (const Engine::Ref<Engine::GameObject>& object : m_sceneExecutionOrder) {
        if (object) object->SetActive(true);
    }
}

// The first-frame storage-permission question exists only where the device can refuse
// file access; the desktop never does, so Start has nothing to ask.

void Bootstrap::Update() {
    // The instance test keeps a duplicate that is waiting to be removed from driving anything.
    // m_analytics is null while start-up has not reached InitAttribution or was stopped before it.
    if (s_instance.Get() == this && m_analytics) m_analytics->Update();
}

void Bootstrap::OnApplicationPause(bool pause) {
    // Past this check the core services surely exist, which is why those calls below carry no null
    // test while the later services do.
    if (s_instance.Get() != this || !m_ownsServices) return;
    // Analytics hears of the suspend before the high-priority listeners run, so it already knows
    // of it if they send events.
    if (m_analytics) m_analytics->SuspendHasBegun(pause);
    CoreEvents::SendHighPriorityOnApplicationPauseEvent(pause);
    // The statistics hold the save data manager, so they handle the pause before it does; whatever
    // they store at this point is in place when its turn comes. Returning from a pause runs
    // through the same order with false.
    m_useStatsManager->DoOnApplicationPause(pause);
    if (m_analytics) {
        m_analytics->AttributionPause(pause);
        m_analytics->AnalyticsPause(pause);
    }
    m_saveDataManager->DoOnApplicationPause(pause);
    if (m_gdprManager) m_gdprManager->DoOnApplicationPause(pause);
    if (m_server) m_server->DoOnApplicationPause(pause);
    m_localPushNotification->DoOnApplicationPause(pause);
    // Low-priority listeners come last, after the services above have handled the change.
    CoreEvents::SendLowPriorityOnApplicationPauseEvent(pause);
}

// Quitting counts as a suspend that does not end, hence the fixed true. Save data goes first among
// the services, then analytics flushes its sessions, and the server follows, so anything the flush
// hands to the server arrives before the server's own quit step.
void Bootstrap::OnApplicationQuit() {
    if (s_instance.Get() != this || !m_ownsServices) return;
    if (m_analytics) m_analytics->SuspendHasBegun(true);
    CoreEvents::SendHighPriorityOnApplicationQuitEvent();
    m_saveDataManager->DoOnApplicationQuit();
    if (m_analytics) m_analytics->FlushOnQuit();
    if (m_server) m_server->DoOnApplicationQuit();
    CoreEvents::SendLowPriorityOnApplicationQuitEvent();
}

void Bootstrap::HandleRecievedMemoryWarning() {
    Engine::Log::Warning(kTag, "memory warning: releasing content no longer in use");
    GetWorld().Content().UnloadUnusedAssets();
}

// A duplicate removed in Awake also arrives here, and the instance test stops it from emptying the
// groups of the live start-up.
void Bootstrap::OnDestroy() {
    if (s_instance.Get() != this) return;
    // Ended first, so no memory warning can reach this component while it is being taken down.
    m_onMemoryWarning.Reset();
    // The services die with this component: no group may keep pointing at them.
    if (m_ownsServices) Zezarude::Instance().ReleaseAllGroups();
    // Cleared last; a component that awakes after this runs a full start-up of its own.
    s_instance.Reset();
}

// Keeps the message in m_startUpError as well as logging it, so the reason can still be read
// later. It only records: the caller has to return false to make the start-up stop.
void Bootstrap::StopStartUp(std::string message) {
    m_startUpError = std::move(message);
    Engine::Log::Error(kTag, fmt::format("start-up stopped: {}", m_startUpError));
}

// Must run before content naming "Bootstrap" is loaded. The quoted names are the keys used in that
// content, so renaming a member is free but changing its text breaks existing scenes. The settings
// types are registered here and again in InitServer, so that registration has to tolerate being
// repeated.
void RegisterStartupTypes() {
    ZBServer::Server::RegisterServerTypes();
    ZBGameSettings::RegisterGameSettingsTypes();
    ZBServices::RegisterServiceTypes();
    Engine::RegisterComponent<Bootstrap>("Bootstrap")
        .Field("m_coreUIInterface", &Bootstrap::m_coreUIInterface)
        .Field("m_inputInterface", &Bootstrap::m_inputInterface)
        .Field("m_serverInterface", &Bootstrap::m_serverInterface)
        .Field("m_saveDataInterface", &Bootstrap::m_saveDataInterface)
        .Field("m_adsInterface", &Bootstrap::m_adsInterface)
        .Field("m_gdprInterface", &Bootstrap::m_gdprInterface)
        .Field("m_audioInterface", &Bootstrap::m_audioInterface)
        .Field("m_gameSettingsInterface", &Bootstrap::m_gameSettingsInterface)
        .Field("m_ratingInterface", &Bootstrap::m_ratingInterface)
        .Field("m_crossPromotionInterface", &Bootstrap::m_crossPromotionInterface)
        .Field("m_gameCoreInterface", &Bootstrap::m_gameCoreInterface)
        .Field("m_sceneExecutionOrder", &Bootstrap::m_sceneExecutionOrder);
}

}  // namespace ZBCore
