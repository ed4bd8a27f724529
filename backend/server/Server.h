#pragma once
// The single client of the backend service: the request queue.
//
// Request builders describe a call as a Request and hand it to QueueRequest with
// callbacks and cache rules. The queue answers from the cache when it can, merges
// identical calls (same queue key), sends everything pending on a 0.5 s real-time
// ticker, signs each backend call, interprets the answer envelope, retries, pauses on
// the service's conditions and finally calls back with a response handler or an
// error table { "code", "status" [, "resources"] }. It also owns the environment
// choice (live or test endpoint), the server clock offset and the start-up of the
// disk cache.
//
// Threads: everything runs on the main thread. HTTP completions arrive there through
// the platform's pump; the two JSON decodes of an answer run on a worker while a
// frame routine on the shared routine host waits. Callbacks run on the main thread;
// one that throws is logged and never breaks the queue.
//
// Secrets: the signing key, the signatures and the query strings that carry them are
// never logged; log lines name a call by its URL without query.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "backend/auth/AuthDetails.h"
#include "backend/auth/CredentialStore.h"
#include "backend/cache/OrderedMap.h"
#include "backend/cache/ServerCache.h"
#include "backend/cache/ServerCacheHost.h"
#include "backend/documents/ServerObjectFactory.h"
#include "backend/queue/QueueItem.h"
#include "backend/requests/Request.h"
#include "backend/server/JsonDecodeWorker.h"
#include "backend/server/ServerEndpoints.h"
#include "backend/server/ServerEnviromentID.h"
#include "core/registry/ports/IServerService.h"
#include "core/utils/EpochTime.h"
#include "engine/content/TemplateRef.h"
#include "engine/net/HttpClient.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"

namespace Engine {
class CrashReporter;
class PreferenceStore;
}  // namespace Engine

namespace ZBCore::Utils {
class CoroutineHelper;
}

namespace ZBServer::Server {

// A queued call with the state of its current send.
struct ServerQueueItem : QueueItem {
    std::uint64_t attempt = 0;  // counts sends; a completion of an older send is ignored
    Engine::HttpClient::RequestId httpRequest = 0;
    Engine::RoutineHandle timeoutTimer;
};

struct ServerSettings {
    std::filesystem::path dataFolder;
    Engine::PreferenceStore* preferences = nullptr;  // required
    Engine::HttpClient* http = nullptr;              // none: calls wait in the queue
    Engine::CrashReporter* crashReporter = nullptr;  // none: reports go to the log
    ServerEndpoints endpoints;
    // The test address was given for this run (a local backend): a stored LIVE choice
    // runs as UAT, without being written.
    bool preferTestEnvironment = false;
    ResourceLoader loadResource;  // packaged resources ("Configs/...")
    ZBCore::EpochClock deviceClock = ZBCore::EpochMilliseconds;
    std::string applicationVersion;         // empty: the core's application version
    std::function<std::string()> vendorId;  // for crash reports
    std::function<bool()> hasNetwork;       // empty: the platform's reachability
    // Runs work on the main thread from another thread; empty: the active world's Post.
    JsonDecodeWorker::MainThreadPoster postToMainThread;
};

class Server : public ServerCacheHost, public ZBCore::IServerService {
public:
    // What the game supplies to the queue (its ServerInterface component).
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        // Registers the game's document types; runs before the built-in ones.
        virtual void RegisterServerObjects() = 0;
        // Shown when the backend demands an update; may be empty.
        virtual Engine::TemplateRef GetForceUpgradePopUp() const = 0;
        virtual Engine::TemplateRef GetForceABSystemPrefab() const = 0;
    };

    using HandlerCallback = QueueCallbacks::HandlerCallback;
    using ErrorCallback = QueueCallbacks::ErrorCallback;

    static constexpr std::int32_t MAX_RETRIES = 2;
    static constexpr float QUEUE_TICK_SECONDS = 0.5f;
    static constexpr float PROCESSING_PAUSE_SECONDS = 30.0f;
    static constexpr std::string_view CURRENT_SERVER_ENVIROMENT = "currentServerEnviroment";
    static constexpr std::string_view INSTALLED_ON_VERSION_KEY = "installed_on_version_key";

    explicit Server(ServerSettings settings);
    // Stops the queue's routines and abandons the calls in flight.
    ~Server() override;
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Once, at start-up (needs a live world for the routine host): environment,
    // credentials, document types, the queue ticker and the cache. `delegate` may be
    // null; it must outlive the queue otherwise.
    void Initialise(IDelegate* delegate);
    // The forced A/B mode is never on in this game.
    void TryInitialiseForceABSystem() {}
    bool IsForceABTestMode() const { return false; }

    // Queues a call and answers its queue key. A fresh cached answer goes to
    // `finished` at once and nothing is sent; a stale one goes to `cache` and the call
    // goes out. `cacheTimeout` in milliseconds, `responseTimeout` in seconds (0 or
    // less: none).
    std::string QueueRequest(Requests::Request request, const std::string& groupId, ErrorCallback errorCallback,
                             HandlerCallback finishedCallback, HandlerCallback cacheCallback = {},
                             std::int64_t cacheTimeout = 0, float responseTimeout = -1.0f);
    // One queue pass now.
    void FlushQueue();
    void PauseQueue() { m_queuePaused = true; }
    void UnPauseQueue() { m_queuePaused = false; }
    // On pause: the cache file is written at once and one queue pass runs.
    void DoOnApplicationPause(bool pause);
    // Writes the cache file (after any write in progress).
    void DoOnApplicationQuit();

    // Device epoch ms plus the offset learned from the last answer.
    std::int64_t GetServerAdjustedEpochTimeMills() const override;
    std::int64_t GetUTCOffset() const override { return m_lastServerTimeOffset; }
    bool IsCurrentEnvironmentLive() const { return m_currentEnviroment == ServerEnviromentID::LIVE; }
    ServerEnviromentID GetCurrentEnviroment() const { return m_currentEnviroment; }
    const std::string& GetBaseURI() const { return m_baseURI; }
    bool GetRequestsFrozen() const override;
    ZBServer::Server::AuthDetails& GetAuthDetails() { return *m_authDetails; }
    const ZBServer::Server::AuthDetails& GetAuthDetails() const { return *m_authDetails; }
    // The player id; empty before the backend created the player.
    const std::string& GetAuthPlayer() const { return m_authDetails->authPlayerId(); }
    bool IsNewVersion() const { return m_isNewVersion; }
    bool IsNewInstallation() const { return m_isNewInstallation; }
    bool IsQueuePaused() const { return m_queuePaused; }
    bool IsQueueActive() const { return m_queueActive; }
    const OrderedMap<std::shared_ptr<ServerQueueItem>>& GetRequestQueue() const { return m_requestQueue; }
    ServerCache& GetServerCache();

    // The handler of a newly created player: stores the player id and signing key of
    // the answer. The player requests call it before their caller hears of the player.
    void HandleNewUserCreated(const ResponseObjectHandler& handler);

    // Cache pass-throughs.
    void ClearCache();
    void NukeLocalCache();
    bool WriteOutCache(bool threaded);
    // The cached document, populated; null when not cached.
    std::shared_ptr<Requests::ServerObjectBase> GetObjectFromCache(std::string_view key);
    // Null also when the cached document is of another type.
    template <typename T>
    std::shared_ptr<T> GetObjectFromCache(std::string_view key) {
        return std::dynamic_pointer_cast<T>(GetObjectFromCache(key));
    }
    template <typename T>
    std::shared_ptr<T> CreateServerObject() {
        return GetServerCache().CreateServerObject<T>();
    }
    void RemoveServerObject(const Requests::ServerObjectDocument& document);
    void SetCacheItemImportant(std::string_view key, bool isImportant);
    template <typename T>
    static void RegisterProjectServerObject(const std::string& objectTypeName) {
        ServerObjectFactory::RegisterType<T>(objectTypeName);
    }

    // The facade's server group.
    std::string AddRequest(const Requests::Request& request, const std::string& groupId, ErrorCallback errorCallback,
                           HandlerCallback finishedCallback, HandlerCallback cacheCallback, std::int64_t cacheTimeout,
                           float responseTimeout) override;
    void WriteOutCache() override { WriteOutCache(false); }
    bool GetHasAuthPlayer() const override { return !GetAuthPlayer().empty(); }
    std::string GetPlayerID() const override { return GetAuthPlayer(); }
    std::string GetInstallID() const override { return m_authDetails->authInstallId(); }
    bool GetIsLiveEnvironment() const override { return IsCurrentEnvironmentLive(); }

    // What the cache asks of its owner.
    std::vector<Requests::Request> GetRequestsToSave() const override;
    void QueueSavedRequest(Requests::Request request) override;
    std::string GetVendorID() const override;

private:
    using ItemPtr = std::shared_ptr<ServerQueueItem>;

    // Start-up steps.
    void ChooseEnvironment();
    void InitialiseCache();
    void SwitchEnvironmentAfterRedirect();

    // The queue pass and sending.
    void CheckQueue();
    void AuthRequest(const ItemPtr& item);
    void OnHttpCompleted(const ItemPtr& item, std::uint64_t attempt, const Engine::HttpResponse& response);
    void RetryQueueItem(ServerQueueItem& item, bool forceRetry);
    void QueueItemError(ServerQueueItem& item, const Engine::Json::Object& error);
    void CallFinished(ServerQueueItem& item, const std::shared_ptr<ResponseObjectHandler>& handler);
    // Handles the service's conditions on the HTTP answer; true when it did.
    bool CheckServerKnownErrors(ServerQueueItem& item, const Engine::HttpResponse& response);
    void ShowForceUpgradePopUp();

    // Routines on the shared host.
    Engine::Routine QueueTicker();
    Engine::Routine TimeoutTimer(ItemPtr item, std::uint64_t attempt);
    Engine::Routine UnPauseAfter(float seconds);
    Engine::Routine ProcessResponseRecieved(ItemPtr item, Engine::HttpResponse response);
    Engine::RoutineHandle StartRoutine(Engine::Routine routine);
    void StopRoutine(Engine::RoutineHandle& handle);

    std::int64_t DeviceNow() const { return m_settings.deviceClock(); }
    bool HasNetwork() const;

    ServerSettings m_settings;
    std::unique_ptr<CredentialStore> m_credentials;
    std::unique_ptr<ZBServer::Server::AuthDetails> m_authDetails;
    std::unique_ptr<ServerCache> m_serverCache;
    std::unique_ptr<JsonDecodeWorker> m_decoder;
    IDelegate* m_delegate = nullptr;

    OrderedMap<ItemPtr> m_requestQueue;
    bool m_initialised = false;
    bool m_queueActive = false;
    bool m_queuePaused = false;
    bool m_hasInternet = true;
    bool m_reportedNoHttpClient = false;
    bool m_forceUpgradeShown = false;
    std::int64_t m_lastServerTimeOffset = 0;
    ServerEnviromentID m_currentEnviroment = ServerEnviromentID::UNKNOWN;
    std::string m_baseURI;
    std::vector<std::string> m_objectTypesToKeepInCache;
    bool m_isNewVersion = false;
    bool m_isNewInstallation = false;

    Engine::Ref<ZBCore::Utils::CoroutineHelper> m_routineHost;
    std::vector<Engine::RoutineHandle> m_routines;
    std::unordered_set<Engine::HttpClient::RequestId> m_inFlightRequests;
};

}  // namespace ZBServer::Server
