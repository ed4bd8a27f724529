#pragma once
// Every backend document the client has seen, by object id, and every backend
// answer, by queue key, so calls can be answered without the network and survive a
// restart. A compressed snapshot is kept in the data folder in two generations:
//
//   orvane_cache.dat.gz1   the newest snapshot
//   orvane_cache.dat.gz2   the one before it
//   (.bz, .dat, .txt: older names, read only)
//
// Each generation is a 32-bit little-endian length and a gzip stream of that many
// bytes of the encoded snapshot (CacheSnapshot.h). A write goes to a temporary file
// that is flushed to disk before the generations are renamed, so a crash at any
// moment leaves the last completed snapshot readable; a generation that is damaged
// or truncated is logged and the other one is read instead.
//
// Threads: everything here runs on the main thread except the file write of a
// threaded WriteOutSerializeCache. The snapshot is built and encoded on the main
// thread; only compression and file work happen on the writer thread, under the
// write lock, and the completion reaches the main thread through
// DrainWriteCompletions, which the owner calls every tick.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backend/cache/CacheFiles.h"
#include "backend/cache/CacheItem.h"
#include "backend/cache/OrderedMap.h"
#include "backend/cache/ServerCacheHost.h"
#include "backend/cache/SnapshotWriter.h"
#include "backend/documents/ServerObjectDocument.h"
#include "backend/queue/QueueItem.h"
#include "backend/requests/CacheSearchCriteria.h"
#include "core/utils/EpochTime.h"
#include "engine/json/JsonValue.h"
#include "engine/prefs/PreferenceStore.h"

namespace Engine {
class CrashReporter;
}

namespace ZBServer::Server {

class ResponseObjectHandler;
struct CacheSerializer;

// Reads a packaged resource by its path ("Configs/orvane_cache"); nothing when absent.
using ResourceLoader = std::function<std::optional<std::string>(std::string_view path)>;

struct ServerCacheSettings {
    std::filesystem::path dataFolder;
    Engine::PreferenceStore* preferences = nullptr;  // for "FILE_TO_LOAD"; may be null
    ResourceLoader loadResource;                     // may be empty: nothing is packaged
    ZBCore::EpochClock deviceClock = ZBCore::EpochMilliseconds;
    Engine::CrashReporter* crashReporter = nullptr;  // failed writes; may be null: the log only
};

class ServerCache {
public:
    static constexpr std::string_view FILE_TO_LOAD = "FILE_TO_LOAD";
    static constexpr std::string_view PACKAGED_SNAPSHOT = "Configs/orvane_cache_serialized";
    static constexpr std::string_view PACKAGED_JSON_CACHE = "Configs/orvane_cache";
    static constexpr std::string_view DIFF_VERSIONS = "Configs/Diffs/DiffVersions";
    static constexpr std::string_view DIFF_FOLDER = "Configs/Diffs/";

    ServerCache(ServerCacheHost& server, ServerCacheSettings settings);
    // Finishes a write in progress.
    ~ServerCache();
    ServerCache(const ServerCache&) = delete;
    ServerCache& operator=(const ServerCache&) = delete;

    // Documents.
    // A document read from the cache file is decoded here on first use; one whose
    // data turns out damaged is logged and dropped, and answers as a miss.
    std::shared_ptr<CacheItem> GetObject(std::string_view id);
    // The item only if it was stored less than `maxTimeout` ms ago.
    std::shared_ptr<CacheItem> GetObjectWithinTimeout(std::string_view id, std::int64_t maxTimeout);
    // Offers a new item holding `document` (stored now) and returns that item.
    std::shared_ptr<CacheItem> SetObject(std::string_view id, std::shared_ptr<Requests::ServerObjectBase> document);
    // Adds a new id; a newer document replaces the cached one (keeping its importance);
    // otherwise the cached one stays and only takes the new storage time.
    void SetCacheItem(std::string_view id, std::shared_ptr<CacheItem> item);
    void RemoveObject(std::string_view id);
    void SetCacheItemImportant(std::string_view id, bool isImportant);
    // A new temporary document with a generated id, stored in the cache.
    template <typename T>
    std::shared_ptr<T> CreateServerObject() {
        static_assert(std::is_base_of_v<Requests::ServerObjectDocument, T>, "only documents are made in the cache");
        auto document = std::make_shared<T>();
        document->Initialise(NextGeneratedId());
        SetObject(document->objectID, document);
        return document;
    }

    // Answers.
    // Builds a handler from an answer's resources, marks it for disk when the request
    // asks for that, and stores it under the item's queue key.
    std::shared_ptr<ResponseObjectHandler> CreateObjectHandler(const Engine::Json::Object& resources,
                                                               const QueueItem& queueItem);
    // A handler that answers the call from the cache, or null.
    std::shared_ptr<ResponseObjectHandler> GetCachedObjectHandler(const QueueItem& queueItem);
    std::shared_ptr<ResponseObjectHandler> GetStoredAnswer(std::string_view queueKey) const;
    void SetStoredAnswer(std::string_view queueKey, std::shared_ptr<ResponseObjectHandler> handler);
    // Documents of the criteria's type (or derived) whose JSON form has every field
    // text of the criteria, in cache order.
    std::vector<std::shared_ptr<Requests::ServerObjectBase>> SearchCache(const Requests::CacheSearchCriteria& criteria);

    // Keeps only important documents and those a queued item waits for, and only
    // answers that are important, kept on disk or waited for.
    void Clear();
    // Empties the cache and deletes the snapshot files (the JSON file stays).
    void NukeLocalCache();
    void LoadCache();
    // After an application update: keeps the documents of the listed types from the
    // old snapshot (or, while requests are frozen, keeps everything and applies the
    // packaged diffs), then writes a new snapshot.
    void CleanAndLoadCache(const std::vector<std::string>& objectTypesToKeep,
                           const std::vector<std::string>& diffsToApplyForFrozen);
    void LoadAndApplyDiff(std::string_view version);
    // Writes the snapshot now (answers whether it was written), or with `threaded` on
    // the writer thread (answers true; `onDone` hears the result on the main thread
    // from DrainWriteCompletions).
    bool WriteOutSerializeCache(bool threaded, std::function<void(bool success)> onDone = {});
    // Delivers finished threaded writes; call on the main thread.
    void DrainWriteCompletions();
    bool IsWriteInProgress() const;
    // Blocks until every submitted write has finished (shutdown, tests).
    void WaitForWrites();

    std::int64_t GetServerAdjustedEpochTimeMills() const { return m_server.GetServerAdjustedEpochTimeMills(); }
    std::int64_t DeviceNow() const { return m_settings.deviceClock(); }
    std::size_t NumObjects() const { return m_cachedObjects.Size(); }
    std::size_t NumStoredAnswers() const { return m_requestCache.Size(); }
    const std::filesystem::path& DataFolder() const { return m_settings.dataFolder; }
    // Fault injection for crash tests: called at each step of a file write.
    void SetWriteStepObserver(CacheFiles::StepObserver observer);

private:
    // Builds the snapshot of everything marked for disk, on the main thread.
    CacheSerializer BuildSnapshot();
    bool WriteFile(std::span<const std::uint8_t> encoded, std::uint64_t sequence);
    void ApplySnapshot(CacheSerializer snapshot);
    // The snapshot in the data folder, trying both generations and the older names.
    std::optional<CacheSerializer> ReadDataFolderSnapshot();
    std::optional<CacheSerializer> ReadSnapshotFile(std::string_view name, bool compressed);
    void LoadPackagedSnapshot(const std::string& packaged);
    // The older JSON cache: the file in the data folder, else the packaged one.
    void LoadJsonCacheSource();
    void LoadJsonCache(std::string_view text, std::string_view source);
    std::optional<std::string> Resource(std::string_view path) const;
    // Decodes a document still encoded; false (logged) when its data is damaged.
    static bool DecodeDocument(std::string_view id, CacheItem& item);
    std::string NextGeneratedId();
    void ApplyFileToLoadPreference();

    ServerCacheHost& m_server;
    ServerCacheSettings m_settings;
    CacheFiles m_files;
    OrderedMap<std::shared_ptr<CacheItem>> m_cachedObjects;
    OrderedMap<std::shared_ptr<ResponseObjectHandler>> m_requestCache;
    std::int32_t m_fileToLoad = 1;
    std::uint64_t m_generatedIds = 0;
    std::uint64_t m_lastSequence = 0;  // of the last snapshot handed to the files
    std::size_t m_lastSnapshotSize = 0;
    // Declared last: its thread is joined before the state above goes away.
    SnapshotWriter m_writer;
};

}  // namespace ZBServer::Server
