/*
 * Holds the queue's start-up, shutdown and housekeeping: it owns the cache, the credentials, the
 * decode worker and the routines that drive the queue. The constructor fills in missing settings
 * and builds what needs no cache; Initialise then creates the cache, picks the backend, loads the
 * credentials, starts the ticker and loads the cached documents. From then on QueueTicker calls
 * CheckQueue at a fixed interval, while the pause and quit hooks write the cache out. The cache
 * holds a reference back to this object and can ask it for the requests to save. GetServerCache
 * must not be called before Initialise.
 */
#include "backend/server/Server.h"

#include <cassert>

#include "backend/cache/DiffVersions.h"
#include "backend/documents/BuiltInServerObjects.h"
#include "backend/response/ResponseObjectHandler.h"
#include "core/CoreVersion.h"
#include "core/routines/CoroutineHelper.h"
#include "engine/log/Log.h"
#include "engine/net/Reachability.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/world/World.h"

namespace ZBServer::Server {
namespace {

constexpr std::string_view kTag = "Server";

std::string_view EnvironmentName(ServerEnviromentID environment) {
    switch (environment) {
        case ServerEnviromentID::STAGING:
            return "STAGING";
        case ServerEnviromentID::UAT:
            return "UAT";
        case ServerEnviromentID::LIVE:
            return "LIVE";
        default:
            return "UNKNOWN";
    }
}

}  // namespace

Server::Server(ServerSettings settings) : m_settings(std::move(settings)) {
    assert(m_settings.preferences && "Server needs the preference store");
    if (!m_settings.deviceClock) m_settings.deviceClock = ZBCore::EpochMilliseconds;
    if (m_settings.applicationVersion.empty()) m_settings.applicationVersion = std::string(ZBCore::APPLICATION_VERSION);
    // The default poster drops the work when no world is active, so a decode job that finishes
    // then never becomes ready. It must be set before the decoder below is built, because the
    // decoder receives it at construction.
    if (!m_settings.postToMainThread) {
        m_settings.postToMainThread = [](std::function<void()> work) {
            if (Engine::World* world = Engine::World::Active()) world->Post(std::move(work));
        };
    }
    m_credentials = std::make_unique<CredentialStore>(m_settings.dataFolder);
    m_authDetails = std::make_unique<ZBServer::Server::AuthDetails>(*m_settings.preferences, *m_credentials,
                                                                    m_settings.deviceClock);
    m_decoder = std::make_unique<JsonDecodeWorker>(m_settings.postToMainThread);
}

Server::~Server() {
    // The routines use this object's members, so they must not resume after it is gone. The host
    // can disappear first, in which case Get() gives null and there is nothing to stop.
    if (ZBCore::Utils::CoroutineHelper* host = m_routineHost.Get()) {
        for (const Engine::RoutineHandle handle : m_routines) host->Stop(handle);
    }
    // Their completions would reach a queue that is gone.
    if (m_settings.http) {
        for (const Engine::HttpClient::RequestId id : m_inFlightRequests) m_settings.http->Cancel(id);
    }
}

// ---- start-up ------------------------------------------------------------------

void Server::Initialise(IDelegate* delegate) {
    assert(!m_initialised && "Server::Initialise runs once");
    m_initialised = true;

    // The delegate and the cache.
    m_delegate = delegate;
    ServerCacheSettings cacheSettings;
    cacheSettings.dataFolder = m_settings.dataFolder;
    cacheSettings.preferences = m_settings.preferences;
    cacheSettings.loadResource = m_settings.loadResource;
    cacheSettings.deviceClock = m_settings.deviceClock;
    cacheSettings.crashReporter = m_settings.crashReporter;
    m_serverCache = std::make_unique<ServerCache>(*this, std::move(cacheSettings));

    // Which backend to talk to.
    ChooseEnvironment();

    // The credentials; a first start makes the install id.
    m_authDetails->LoadFromPlayerPreferences();
    // Tested only after the stored credentials are loaded; before that the id could look empty on
    // an existing installation and be replaced.
    if (m_authDetails->authInstallId().empty()) m_authDetails->CreateNewInstallation();

    // Document types: the game's first, so its names win.
    if (m_delegate) m_delegate->RegisterServerObjects();
    RegisterBuiltInServerObjects();

    // The queue ticker.
    m_queueActive = true;
    Engine::World* world = Engine::World::Active();
    assert(world && "Server::Initialise needs a live world: the queue's routines run on the shared routine host");
    if (world) {
        m_routineHost = ZBCore::Utils::CoroutineHelper::Instance();
        // The ticker waits one interval before its first pass, so starting it ahead of
        // InitialiseCache does not run the queue on a cache that is still unloaded.
        StartRoutine(QueueTicker());
    } else {
        Engine::Log::Error(kTag, "no world is live: the queue cannot tick; calls wait until FlushQueue");
    }

    // The cache, prepared for this version; these types survive an update.
    m_objectTypesToKeepInCache = {"base_inventory", "bank"};
    // Runs last because it needs the credentials for the stored version, and the document types
    // should be registered before cached documents are read.
    InitialiseCache();
}

void Server::ChooseEnvironment() {
    Engine::PreferenceStore& preferences = *m_settings.preferences;
    int stored = preferences.GetInt(CURRENT_SERVER_ENVIROMENT, 0);
    // An unknown environment is settled as LIVE and written at once, so later starts read a
    // definite value.
    if (stored == static_cast<int>(ServerEnviromentID::UNKNOWN)) {
        stored = static_cast<int>(ServerEnviromentID::LIVE);
        preferences.SetInt(CURRENT_SERVER_ENVIROMENT, stored);
        preferences.Flush();
    }
    m_currentEnviroment = static_cast<ServerEnviromentID>(stored);
    // This switch is not stored: with LIVE in the preferences, a start with a test address uses
    // UAT and the next start without one is back on LIVE. A stored UAT or STAGING is left alone.
    if (m_settings.preferTestEnvironment && m_currentEnviroment == ServerEnviromentID::LIVE) {
        m_currentEnviroment = ServerEnviromentID::UAT;
    }
    m_baseURI = IsCurrentEnvironmentLive() ? m_settings.endpoints.liveBaseURI : m_settings.endpoints.testBaseURI;
    if (m_baseURI.empty()) {
        Engine::Log::Error(kTag, std::string("no base address for the ") +
                                     std::string(EnvironmentName(m_currentEnviroment)) +
                                     " environment (see Configs/ServerEnvironments); backend calls will fail");
    }
}

void Server::SwitchEnvironmentAfterRedirect() {
    const ServerEnviromentID before = m_currentEnviroment;
    // Each redirect moves one step, LIVE to UAT and then UAT to STAGING; any other environment
    // stays as it is. Unlike the test preference in ChooseEnvironment, the result is stored and
    // holds for later starts.
    if (before == ServerEnviromentID::LIVE) {
        m_currentEnviroment = ServerEnviromentID::UAT;
    } else if (before == ServerEnviromentID::UAT) {
        m_currentEnviroment = ServerEnviromentID::STAGING;
    }
    m_settings.preferences->SetInt(CURRENT_SERVER_ENVIROMENT, static_cast<int>(m_currentEnviroment));
    m_settings.preferences->Flush();
    m_baseURI = IsCurrentEnvironmentLive() ? m_settings.endpoints.liveBaseURI : m_settings.endpoints.testBaseURI;
    Engine::Log::Info(kTag, std::string("the backend redirected the client: ") + std::string(EnvironmentName(before)) +
                                " -> " + std::string(EnvironmentName(m_currentEnviroment)));
}

void Server::InitialiseCache() {
    ZBServer::Server::AuthDetails& auth = *m_authDetails;
    const std::string& applicationVersion = m_settings.applicationVersion;
    const std::string storedVersion = auth.authGameEditionVersion();
    // An unchanged version takes the short path: the cache is loaded as it stands and neither the
    // version flags nor the preferences are touched.
    if (storedVersion == applicationVersion) {
        m_serverCache->LoadCache();
        return;
    }

    Engine::PreferenceStore& preferences = *m_settings.preferences;
    m_isNewInstallation = storedVersion.empty();
    // The key keeps the first version known for this device. With "1.2" running, an empty stored
    // version records "1.2", while a stored "1.1" without the key records "1.1". A key already
    // present is not overwritten on an update.
    if (m_isNewInstallation) {
        preferences.SetString(INSTALLED_ON_VERSION_KEY, applicationVersion);
    } else if (!preferences.HasKey(INSTALLED_ON_VERSION_KEY)) {
        preferences.SetString(INSTALLED_ON_VERSION_KEY, storedVersion);
    }

    std::vector<std::string> diffVersions;
    // The version list is read only for an update made while requests are frozen; in other cases
    // the clean-up below receives an empty list.
    if (!m_isNewInstallation && GetRequestsFrozen()) {
        const std::optional<std::string> listed =
            m_settings.loadResource ? m_settings.loadResource(ServerCache::DIFF_VERSIONS) : std::nullopt;
        if (listed) diffVersions = CollectDiffVersions(*listed, storedVersion);
    }
    // Set for a first installation as well as for an update, so m_isNewInstallation is needed to
    // tell the two apart.
    m_isNewVersion = true;
    // The new version is saved only after the clean-up. If the game stops in between, the next
    // start still sees the old version and cleans again.
    m_serverCache->CleanAndLoadCache(m_objectTypesToKeepInCache, diffVersions);
    auth.SetAuthGameEditionVersion(applicationVersion);
    auth.SaveToPlayerPreferences();
}

// ---- state -----------------------------------------------------------------------

std::int64_t Server::GetServerAdjustedEpochTimeMills() const {
    // The offset is added to the device clock: a device time of 10000 with an offset of -250 gives
    // 9750.
    return DeviceNow() + m_lastServerTimeOffset;
}

bool Server::GetRequestsFrozen() const {
    return m_authDetails->freezeRequests();
}

ServerCache& Server::GetServerCache() {
    assert(m_serverCache && "the cache exists once Server::Initialise ran");
    return *m_serverCache;
}

bool Server::HasNetwork() const {
    return m_settings.hasNetwork ? m_settings.hasNetwork() : Engine::Reachability::HasNetwork();
}

void Server::HandleNewUserCreated(const ResponseObjectHandler& handler) {
    m_authDetails->SaveAuth(handler);
}

std::string Server::GetVendorID() const {
    return m_settings.vendorId ? m_settings.vendorId() : std::string();
}

// ---- application life ---------------------------------------------------------------

void Server::DoOnApplicationPause(bool pause) {
    // Resuming does nothing here, and a pause that arrives before Initialise has made the cache is
    // ignored.
    if (!pause || !m_serverCache) return;
    WriteOutCache(false);
    FlushQueue();
}

void Server::DoOnApplicationQuit() {
    if (!m_serverCache) return;
    // Background writes are finished and their completions handled before the last write, which
    // runs unthreaded so that it is done before this returns.
    m_serverCache->WaitForWrites();
    m_serverCache->DrainWriteCompletions();
    WriteOutCache(false);
}

// ---- cache pass-throughs ---------------------------------------------------------------

void Server::ClearCache() {
    GetServerCache().Clear();
}

void Server::NukeLocalCache() {
    GetServerCache().NukeLocalCache();
}

bool Server::WriteOutCache(bool threaded) {
    return GetServerCache().WriteOutSerializeCache(threaded);
}

std::shared_ptr<Requests::ServerObjectBase> Server::GetObjectFromCache(std::string_view key) {
    const std::shared_ptr<CacheItem> item = GetServerCache().GetObject(key);
    // An item can exist without a document, so both are checked before Populate is called on the
    // object.
    if (!item || !item->objectData) return nullptr;
    item->objectData->Populate();
    return item->objectData;
}

void Server::RemoveServerObject(const Requests::ServerObjectDocument& document) {
    GetServerCache().RemoveObject(document.objectID);
}

void Server::SetCacheItemImportant(std::string_view key, bool isImportant) {
    GetServerCache().SetCacheItemImportant(key, isImportant);
}

// ---- what the cache asks ----------------------------------------------------------------

std::vector<Requests::Request> Server::GetRequestsToSave() const {
    std::vector<Requests::Request> requests;
    m_requestQueue.ForEach([&](const std::string&, const ItemPtr& item) {
        // Only requests flagged for retry from disk are collected; they are copied, so the queue
        // itself stays unchanged.
        if (item->request.retryRequestFromDisk) requests.push_back(item->request);
    });
    return requests;
}

void Server::QueueSavedRequest(Requests::Request request) {
    QueueRequest(std::move(request), std::string(), {}, {});
}

// ---- routines ----------------------------------------------------------------------------

Engine::RoutineHandle Server::StartRoutine(Engine::Routine routine) {
    ZBCore::Utils::CoroutineHelper* host = m_routineHost.Get();
    if (!host) {
        Engine::Log::Error(kTag, "the routine host is gone; a queue routine did not start");
        return {};
    }
    // Ended routines leave the list here, so it holds only what may still run.
    std::erase_if(m_routines, [host](Engine::RoutineHandle handle) { return !host->IsRoutineRunning(handle); });
    const Engine::RoutineHandle handle = host->Run(std::move(routine));
    // A routine may end during Run, and its handle is then not recorded. The caller still gets the
    // handle back.
    if (handle.Valid() && host->IsRoutineRunning(handle)) m_routines.push_back(handle);
    return handle;
}

void Server::StopRoutine(Engine::RoutineHandle& handle) {
    if (!handle.Valid()) return;
    if (ZBCore::Utils::CoroutineHelper* host = m_routineHost.Get()) host->Stop(handle);
    // Clearing the caller's handle makes a second call harmless. The copy in m_routines stays
    // until the next StartRoutine prunes it.
    handle = {};
}

Engine::Routine Server::QueueTicker() {
    while (true) {
        co_await Engine::WaitForSecondsRealtime{QUEUE_TICK_SECONDS};
        // Done before the active check, so finished cache writes are still handled while the queue
        // is inactive.
        if (m_serverCache) m_serverCache->DrainWriteCompletions();
        if (!m_queueActive) continue;
        // A standard exception leaving this loop would end the routine and with it all further
        // ticks; caught here, it costs one pass and the next interval tries again.
        try {
            CheckQueue();
        } catch (const std::exception& error) {
            Engine::Log::Error(kTag, std::string("a queue pass failed: ") + error.what());
        }
    }
}

Engine::Routine Server::UnPauseAfter(float seconds) {
    co_await Engine::WaitForSecondsRealtime{seconds};
    UnPauseQueue();
}

}  // namespace ZBServer::Server
