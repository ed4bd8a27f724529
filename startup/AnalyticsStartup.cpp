/*
 * Builds the attribution and analytics services and ties them to the running world, mostly through
 * callbacks that look a value up when it is needed. InitAnalytics gives one environment to both
 * the handler and the manager, so they share the same clock, data folder, ids and consent check.
 * The update, pause and quit methods pass the call to the services that exist by then and do
 * nothing before that.
 */
#include "startup/AnalyticsStartup.h"

#include "core/registry/Zezarude.h"
#include "core/save/VendorId.h"
#include "core/stats/UseStatsManager.h"
#include "engine/world/Platform.h"
#include "engine/world/World.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/TrackingVerdict.h"
#include "services/attribution/AttributionManager.h"
#include "settings/document/GameSettings.h"

namespace ZBCore {
namespace {

// The stream's address when the settings name none: the deployment's "firehose-url",
// else the reference backend's stream beside the "backend-url" it was given.
std::string DeploymentStreamEndpoint(const Engine::Platform& platform) {
    // This override wins outright and is used exactly as written, with no path added.
    if (const auto found = platform.overrides.find("firehose-url"); found != platform.overrides.end()) {
        return found->second;
    }
    const auto backend = platform.overrides.find("backend-url");
    if (backend == platform.overrides.end()) return {};
    const std::string& url = backend->second;
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    // The search starts past the "://", or its own slashes would be taken for the path. With "://"
    // at index 4 it starts at 7. When no slash follows the host, find answers npos and substr
    // keeps the whole text.
    const std::size_t path = url.find('/', scheme + 3);
    return url.substr(0, path) + "/stream/records";
}

// Asks the registry on every call, so callers see newly fetched settings, and get null while the
// settings group is not filled.
std::shared_ptr<const ZBGameSettings::GameSettings::GameSettings> CurrentSettings() {
    GameSettingsAccess* settings = Zezarude::GameSettings();
    return settings ? settings->GetGameSettings() : nullptr;
}
}  // namespace

AnalyticsStartup::AnalyticsStartup(Engine::World& world, SaveDataManager* saveData, UseStatsManager* useStats)
    : m_world(world), m_saveData(saveData), m_useStats(useStats) {}

// Defined here because the header only forward-declares the services, and unique_ptr needs their
// complete types to delete them.
AnalyticsStartup::~AnalyticsStartup() = default;

void AnalyticsStartup::InitAttribution() {
    const Engine::Platform* platform = m_world.Platform();
    m_attributionManager = std::make_unique<ZBAttribution::Attribution::AttributionManager>(
        platform ? platform->dataFolder : std::filesystem::path(), &ZBAnalytics::CanTrack);
    m_attributionManager->Initialise();
}

// The world must have a platform by now, as it is dereferenced at once; Bootstrap ends its
// start-up earlier when there is none.
void AnalyticsStartup::InitAnalytics(const std::string& playerId) {
    const Engine::Platform& platform = *m_world.Platform();
    ZBAnalytics::AnalyticsEnvironment environment;
    environment.dataFolder = platform.dataFolder;
    // The world is captured by address, so it must outlive every holder of this callback.
    environment.postToMainThread = [world = &m_world](std::function<void()> work) { world->Post(std::move(work)); };
    environment.nowMs = &ZBAnalytics::SystemNowMs;
    if (m_useStats) {
        environment.cumulativeSessionTime = [stats = m_useStats] { return stats->GetAccumulativeSessionTimeSeconds(); };
        environment.appSessionNumber = [stats = m_useStats] { return std::int64_t{stats->GetNumberOfSessions()}; };
    }
    environment.canTrack = &ZBAnalytics::CanTrack;
    if (m_saveData && platform.device) {
        environment.vendorId = [saveData = m_saveData, device = platform.device] {
            return VendorID(*saveData, *device);
        };
    }
    // Both ids are looked up at each call instead of being stored, so one that becomes known later
    // is still picked up. Without a server group they read as empty.
    environment.installId = [] {
        ServerAccess* server = Zezarude::Server();
        return server ? server->GetInstallID() : std::string();
    };
    environment.playerId = [] {
        ServerAccess* server = Zezarude::Server();
        return server ? server->GetPlayerID() : std::string();
    };

    m_handler = std::make_unique<ZBAnalytics::AnalyticsHandler>(environment, platform.preferences, &CurrentSettings);
    const std::string streamEndpoint = DeploymentStreamEndpoint(platform);
    m_manager = std::make_unique<ZBAnalytics::AnalyticsManager>(
        environment, [streamEndpoint]() -> std::optional<ZBAnalytics::FirehoseProvider::Config> {
            const auto settings = CurrentSettings();
            // The raw pointer is valid only while the local `settings` keeps the document alive,
            // so it must not leave this lambda.
            const auto* firehose = settings ? settings->firehoseSettings.get() : nullptr;
            // No settings, no stream record and a disabled stream all give no configuration.
            // Otherwise the address in the settings wins and the deployment's one fills in only
            // when that is empty.
            if (!firehose || !firehose->enabled) return std::nullopt;
            return ZBAnalytics::FirehoseProvider::Config{
                firehose->countToSend, firehose->apiEndPoint.empty() ? streamEndpoint : firehose->apiEndPoint};
        });
    m_handler->Initialize(playerId);
    m_manager->Initialize(playerId);
    // The group is filled last, so whoever reaches these services through the registry finds them
    // already initialised.
    Zezarude::Instance().InitialiseAnalyticsZezarude(m_handler.get(), m_manager.get());
}

void AnalyticsStartup::Update() {
    const double now = m_world.Time().UnscaledTimeAsDouble();
    if (m_handler) m_handler->Update(now);
    if (m_manager) m_manager->Update(now);
}

void AnalyticsStartup::SuspendHasBegun(bool suspend) {
    if (m_manager) m_manager->AppSuspendHasBegun(suspend);
}

void AnalyticsStartup::AttributionPause(bool pause) {
    if (m_attributionManager) m_attributionManager->DoOnApplicationPause(pause);
}

void AnalyticsStartup::AnalyticsPause(bool pause) {
    if (m_handler) m_handler->DoOnApplicationPause(pause);
    if (m_manager) m_manager->DoOnApplicationPause(pause);
}

void AnalyticsStartup::FlushOnQuit() {
    if (m_handler) m_handler->FlushSession();
    if (m_manager) m_manager->FlushSession();
}

}  // namespace ZBCore
