/*
 * Keeps backend documents and stored answers in two insertion-ordered maps and uses them to answer
 * calls, first from documents the call names, then from a stored answer, then by a search.
 * Documents from a cache file stay encoded until a lookup or search needs them, and damaged ones
 * are dropped at that point. Saving collects whatever is marked for disk, encodes it on the
 * calling thread and gives it a rising sequence number, so that writes and deletions keep their
 * order. Loading goes from the data folder to the packaged snapshot to the JSON form, and
 * re-queues the requests saved with them. After an application update, the survivors are collected
 * before the old files are deleted and put back over the freshly loaded cache.
 */
#include "backend/cache/ServerCache.h"

#include <algorithm>
#include <set>

#include "backend/cache/CacheSnapshot.h"
#include "backend/cache/DiffVersions.h"
#include "backend/documents/ServerObjectFactory.h"
#include "backend/io/Bytes.h"
#include "backend/io/SyncedFile.h"
#include "backend/response/ResponseObjectHandler.h"
#include "engine/json/JsonText.h"
#include "engine/log/Log.h"
#include "engine/log/Quoted.h"
#include "engine/platform/CrashReporter.h"

namespace ZBServer::Server {
namespace {

using Engine::Json::Object;
using Engine::Json::Value;
using ObjectPtr = std::shared_ptr<Requests::ServerObjectBase>;

constexpr std::string_view kTag = "ServerCache";

// Objects that are not documents carry no update time, so the caller's value comes back. Callers
// pass their running minimum as `otherwise`, which such an object therefore leaves unchanged.
std::int64_t UpdatedOn(const Requests::ServerObjectBase& object, std::int64_t otherwise) {
    const auto* document = dynamic_cast<const Requests::ServerObjectDocument*>(&object);
    return document ? document->updatedOn : otherwise;
}

const std::string* StringMember(const Object& object, std::string_view key) {
    const Value* value = object.Find(key);
    return value ? value->AsString() : nullptr;
}

// A document from one JSON cache or diff entry, parsed fully, or null for an unknown type.
ObjectPtr DocumentFromEntry(const Object& entry) {
    const std::string* type = StringMember(entry, "object_type");
    if (!type) return nullptr;
    ObjectPtr document = ServerObjectFactory::CreateInstance(*type);
    if (document) document->ParseResponse(entry, true);
    return document;
}

}  // namespace

ServerCache::ServerCache(ServerCacheHost& server, ServerCacheSettings settings)
    : m_server(server),
      m_settings(std::move(settings)),
      m_files(m_settings.dataFolder),
      m_writer([this](std::span<const std::uint8_t> encoded, std::uint64_t sequence) {
          return WriteFile(encoded, sequence);
      }) {
    // DeviceNow calls the clock without a check, so settings that arrive with an empty one get the
    // default here.
    if (!m_settings.deviceClock) m_settings.deviceClock = ZBCore::EpochMilliseconds;
}

ServerCache::~ServerCache() = default;

// ---- documents -------------------------------------------------------------

bool ServerCache::DecodeDocument(std::string_view id, CacheItem& item) {
    if (!item.objectData || item.objectData->DecodeEncodedResponse()) return true;
    Engine::Log::Error(
        kTag, "Cached document " + Engine::Quoted(id) + " is damaged; dropped from the cache, so it is fetched again");
    // The entry is not erased here because SearchCache calls this while walking the map; each
    // caller erases it when its own iteration allows.
    return false;
}

std::shared_ptr<CacheItem> ServerCache::GetObject(std::string_view id) {
    if (id.empty()) return nullptr;
    const std::shared_ptr<CacheItem>* item = m_cachedObjects.Find(id);
    if (!item) return nullptr;
    if (!DecodeDocument(id, **item)) {
        // Once the entry is gone, a freshly fetched copy enters SetCacheItem as a new id instead
        // of being compared with the damaged one.
        m_cachedObjects.Erase(id);
        return nullptr;
    }
    return *item;
}

std::shared_ptr<CacheItem> ServerCache::GetObjectWithinTimeout(std::string_view id, std::int64_t maxTimeout) {
    std::shared_ptr<CacheItem> item = GetObject(id);
    // The limit itself counts as expired: with a `maxTimeout` of 5000, an item stored at 10000 is
    // returned at 14999 but not at 15000.
    if (!item || DeviceNow() - item->createdTime >= maxTimeout) return nullptr;
    return item;
}

std::shared_ptr<CacheItem> ServerCache::SetObject(std::string_view id, ObjectPtr document) {
    // The caller gets this item back even when SetCacheItem keeps the cached document, in which
    // case the map holds a different item from the returned one.
    auto item = std::make_shared<CacheItem>(CacheItem{std::move(document), false, DeviceNow()});
    SetCacheItem(id, item);
    return item;
}

void ServerCache::SetCacheItem(std::string_view id, std::shared_ptr<CacheItem> item) {
    // Items without a document are refused because Clear and BuildSnapshot dereference
    // `objectData` unchecked.
    if (id.empty() || !item || !item->objectData) return;
    std::shared_ptr<CacheItem>* existing = m_cachedObjects.Find(id);
    if (!existing) {
        m_cachedObjects.Set(id, std::move(item));
        return;
    }
    // Either may still wait for its header (read from a cache file).
    item->objectData->EnsurePartial();
    (*existing)->objectData->EnsurePartial();
    // The comparison needs both headers, hence the two EnsurePartial calls before it. If the new
    // document wins, the whole item is swapped, and code still holding the old item keeps the old
    // document. If it loses, only its time is taken over, so GetObjectWithinTimeout counts from
    // the latest arrival even though the content did not change.
    if (item->objectData->IsNewer((*existing)->objectData.get())) {
        item->isImportant = (*existing)->isImportant;
        *existing = std::move(item);
    } else {
        (*existing)->createdTime = item->createdTime;
    }
}

void ServerCache::RemoveObject(std::string_view id) {
    m_cachedObjects.Erase(id);
}

void ServerCache::SetCacheItemImportant(std::string_view id, bool isImportant) {
    // Going through GetObject decodes the document first, so an unknown or damaged id is silently
    // ignored.
    if (std::shared_ptr<CacheItem> item = GetObject(id)) item->isImportant = isImportant;
}

std::string ServerCache::NextGeneratedId() {
    // The count comes first and the clock after it: the first id made at 1700000000000 is
    // "11700000000000". The count separates ids made in the same millisecond; the clock separates
    // equal counts from different runs, as the count restarts with each cache.
    return std::to_string(++m_generatedIds) + std::to_string(DeviceNow());
}

// ---- answers -----------------------------------------------------------------

std::shared_ptr<ResponseObjectHandler> ServerCache::CreateObjectHandler(const Object& resources,
                                                                        const QueueItem& queueItem) {
    auto handler = std::make_shared<ResponseObjectHandler>(resources, *this);
    // The mark has two effects: BuildSnapshot includes the answer, and Clear spares it.
    if (queueItem.request.cacheToDisk) handler->SetWriteToDisk(true);
    SetStoredAnswer(queueItem.cacheKey, handler);
    return handler;
}

std::shared_ptr<ResponseObjectHandler> ServerCache::GetStoredAnswer(std::string_view queueKey) const {
    const std::shared_ptr<ResponseObjectHandler>* handler = m_requestCache.Find(queueKey);
    return handler ? *handler : nullptr;
}

void ServerCache::SetStoredAnswer(std::string_view queueKey, std::shared_ptr<ResponseObjectHandler> handler) {
    // An answer already stored under the key is replaced and keeps its place in the order. With an
    // empty key nothing is stored, though CreateObjectHandler still returns its handler.
    if (handler && !queueKey.empty()) m_requestCache.Set(queueKey, std::move(handler));
}

// Tries three sources in turn and returns null when none can answer. Answers built in steps 1 and
// 3 are also stored under the queue key, so a later call with that key can find them in step 2.
std::shared_ptr<ResponseObjectHandler> ServerCache::GetCachedObjectHandler(const QueueItem& queueItem) {
    const Requests::Request& request = queueItem.request;
    std::shared_ptr<ResponseObjectHandler> handler;

    // 1. The call names the documents that answer it.
    const bool allNamedCached =
        !request.cacheObjectIDs.empty() && std::all_of(request.cacheObjectIDs.begin(), request.cacheObjectIDs.end(),
                                                       [&](const std::string& id) { return GetObject(id) != nullptr; });
    // The test above has already decoded each named document and dropped damaged ones, so the loop
    // can dereference GetObject's result unchecked. The separate check for an empty list is needed
    // because all_of is true for no elements.
    if (allNamedCached) {
        // Starts at the current server time and can only move down: at server time 1000, documents
        // updated at 900 and 700 give 700.
        std::int64_t creationTime = GetServerAdjustedEpochTimeMills();
        std::vector<ObjectPtr> hits;
        std::vector<ObjectPtr> helpers;
        bool complete = true;
        for (const std::string& id : request.cacheObjectIDs) {
            const ObjectPtr document = GetObject(id)->objectData;
            hits.push_back(document);
            creationTime = std::min(creationTime, UpdatedOn(*document, creationTime));
            const std::optional<std::vector<std::string>> dependencies = document->GetCacheDependecies();
            if (!dependencies) continue;
            for (const std::string& dependency : *dependencies) {
                if (std::shared_ptr<CacheItem> item = GetObject(dependency)) {
                    item->objectData->Populate();
                    helpers.push_back(item->objectData);
                    creationTime = std::min(creationTime, UpdatedOn(*item->objectData, creationTime));
                } else if (request.requireCacheDependencies) {
                    // A missing dependency spoils the answer only when the request insists on
                    // dependencies; otherwise it is just absent from the helpers. A spoiled answer
                    // is discarded and step 2 gets its turn.
                    complete = false;
                }
            }
        }
        if (complete) {
            handler = std::make_shared<ResponseObjectHandler>(hits, helpers, *this, creationTime);
            SetStoredAnswer(queueItem.cacheKey, handler);
        }
    }

    // 2. An answer stored for the same call.
    if (!handler) {
        handler = GetStoredAnswer(queueItem.cacheKey);
        if (handler) handler->UpdateFromCacheFallback();
    }

    if (handler) {
        // Answers from steps 1 and 2 were not made by a search, so the request's search is added
        // to them here when it asks for that. Step 3 runs the same search itself.
        if (request.hitCacheSearch && request.hitCacheSearch->includeInServerResponse) {
            handler->SearchCache(*request.hitCacheSearch, request.helperCacheSearch);
        }
        return handler;
    }

    // 3. An answer put together by searching the cache.
    if (!request.hitCacheSearch) return nullptr;
    std::vector<ObjectPtr> hits = SearchCache(*request.hitCacheSearch);
    // At least one hit is required, while a helper search that finds nothing does not prevent an
    // answer.
    if (hits.empty()) return nullptr;
    std::vector<ObjectPtr> helpers;
    for (const Requests::CacheSearchCriteria& criteria : request.helperCacheSearch) {
        std::vector<ObjectPtr> found = SearchCache(criteria);
        helpers.insert(helpers.end(), found.begin(), found.end());
    }
    // The answer is as old as its oldest document, so one built from long-unchanged
    // documents is stale and the call still goes out.
    std::int64_t creationTime = GetServerAdjustedEpochTimeMills();
    for (const ObjectPtr& document : hits) creationTime = std::min(creationTime, UpdatedOn(*document, creationTime));
    for (const ObjectPtr& document : helpers) creationTime = std::min(creationTime, UpdatedOn(*document, creationTime));
    handler = std::make_shared<ResponseObjectHandler>(hits, helpers, *this, creationTime);
    SetStoredAnswer(queueItem.cacheKey, handler);
    return handler;
}

std::vector<ObjectPtr> ServerCache::SearchCache(const Requests::CacheSearchCriteria& criteria) {
    std::vector<ObjectPtr> found;
    std::vector<std::string> damaged;
    m_cachedObjects.ForEach([&](const std::string& id, const std::shared_ptr<CacheItem>& item) {
        const ObjectPtr& document = item->objectData;
        // The type is tested before decoding, so documents of other types stay encoded.
        if (!document || !criteria.type.Matches(*document)) return;
        // What a search finds is used, so it is decoded like a lookup.
        if (!DecodeDocument(id, *item)) {
            // The map must not change during ForEach, so damaged ids are only noted here and
            // erased after the walk.
            damaged.push_back(id);
            return;
        }
        if (!criteria.fieldData.empty()) {
            // The JSON form is built only when there are fields to compare; criteria without
            // fields match each document of the type. A field that is missing or has a different
            // text rules the document out.
            const Object json = document->GenerateHashTable(false);
            for (const auto& [field, text] : criteria.fieldData) {
                const std::string* value = StringMember(json, field);
                if (!value || *value != text) return;
            }
        }
        found.push_back(document);
    });
    for (const std::string& id : damaged) m_cachedObjects.Erase(id);
    return found;
}

// ---- clearing --------------------------------------------------------------

void ServerCache::Clear() {
    // The first pass fills this with the queue keys that documents still wait for, and the second
    // reads it to spare the matching answers. Documents must therefore be swept before answers.
    std::set<std::string, std::less<>> waitedForKeys;
    m_cachedObjects.EraseIf([&](const std::string&, const std::shared_ptr<CacheItem>& item) {
        const std::shared_ptr<QueueItem>& dependency = item->objectData->QueueItemDependancy();
        if (dependency) waitedForKeys.insert(dependency->cacheKey);
        return !item->isImportant && !dependency;
    });
    m_requestCache.EraseIf([&](const std::string& key, const std::shared_ptr<ResponseObjectHandler>& handler) {
        return !handler->IsImportant() && !handler->ShouldWriteToDisk() && !waitedForKeys.contains(key);
    });
}

void ServerCache::NukeLocalCache() {
    // The sequence counter is deliberately left alone by the reset: if the last snapshot was
    // number 5, the deletion covers up to 5 and the next write is 6, so it counts as newer than
    // the deletion.
    m_cachedObjects.Clear();
    m_requestCache.Clear();
    // Writes still waiting on the writer thread are older than the deletion.
    m_files.DeleteSnapshots(m_lastSequence);
}

// ---- writing ---------------------------------------------------------------

CacheSerializer ServerCache::BuildSnapshot() {
    // The snapshot shares its documents and handlers with the live cache instead of copying them.
    // It has to be encoded before anything on the main thread changes them, which is why only the
    // encoded bytes go to the writer thread.
    CacheSerializer snapshot;
    std::vector<Requests::Request> requests = m_server.GetRequestsToSave();
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // The numbered keys only label the entries, for example "saved_request_0"; loading ignores
        // them and relies on the order.
        snapshot.localCache.emplace_back("saved_request_" + std::to_string(i), std::move(requests[i]));
    }
    m_requestCache.ForEach([&](const std::string& key, const std::shared_ptr<ResponseObjectHandler>& handler) {
        if (!handler->ShouldWriteToDisk()) return;
        // Answers are prepared before the documents are collected below, so any change these calls
        // make to cached documents still reaches this snapshot. They must not add or remove stored
        // answers, because ForEach is walking that map.
        handler->PrepareForSerialize();
        handler->StuffCache();
        snapshot.cacheRequests.emplace_back(key, handler);
    });
    m_cachedObjects.ForEach([&](const std::string& id, const std::shared_ptr<CacheItem>& item) {
        const ObjectPtr& document = item->objectData;
        if (!document->ShouldWriteToDisk()) return;
        if (!ServerObjectFactory::GetObjectType(*document)) return;
        snapshot.cacheObjects.emplace_back(id, document);
    });
    return snapshot;
}

// Runs on the writer thread for threaded writes and on the caller's thread otherwise, so it must
// not touch the object maps or other main-thread state.
bool ServerCache::WriteFile(std::span<const std::uint8_t> encoded, std::uint64_t sequence) {
    std::string error;
    if (m_files.WriteGeneration(encoded, sequence, error)) return true;
    Engine::Log::Error(kTag, "Failed to serialize. Reason: " + error);
    return false;
}

bool ServerCache::WriteOutSerializeCache(bool threaded, std::function<void(bool success)> onDone) {
    // The second argument is the last known encoded size plus an eighth: 8000 bytes gives 9000. It
    // is 0 until a snapshot has been read from the data folder or written.
    std::vector<std::uint8_t> encoded = EncodeSnapshot(BuildSnapshot(), m_lastSnapshotSize + m_lastSnapshotSize / 8);
    m_lastSnapshotSize = encoded.size();
    // Threaded and direct writes draw from the same counter, so their numbers tell which snapshot
    // is newer whichever thread gets to the files first.
    const std::uint64_t sequence = ++m_lastSequence;
    if (threaded) {
        m_writer.Submit(std::move(encoded), sequence, std::move(onDone));
        // True means only that the write was handed over; whether it succeeded is known when
        // `onDone` runs.
        return true;
    }
    const bool success = WriteFile(encoded, sequence);
    if (!success) {
        const std::string line = "WriteOutSerializeCache failed, vendorID: " + m_server.GetVendorID() +
                                 ", playerID: " + m_server.GetPlayerID();
        if (Engine::CrashReporter* reporter = m_settings.crashReporter) {
            reporter->Log(line);
            reporter->RecordNonFatal("WriteOutSerializeCache");
        } else {
            Engine::Log::Error("CrashReporter", line);
        }
    }
    // On the direct path the callback runs before this method returns, without waiting for
    // DrainWriteCompletions.
    if (onDone) onDone(success);
    return success;
}

void ServerCache::DrainWriteCompletions() {
    m_writer.DrainCompletions();
}

bool ServerCache::IsWriteInProgress() const {
    return m_writer.Busy();
}

void ServerCache::WaitForWrites() {
    // Waiting does not deliver results: the `onDone` callbacks of the finished writes still need a
    // DrainWriteCompletions call.
    m_writer.WaitIdle();
}

void ServerCache::SetWriteStepObserver(CacheFiles::StepObserver observer) {
    // During a threaded write the steps happen on the writer thread, so the observer must be able
    // to run there.
    m_files.SetStepObserver(std::move(observer));
}

// ---- loading ---------------------------------------------------------------

std::optional<std::string> ServerCache::Resource(std::string_view path) const {
    if (!m_settings.loadResource) return std::nullopt;
    return m_settings.loadResource(path);
}

// The preference is a one-time request, with -1 meaning none. A stored 2 selects generation 2 for
// this run and is reset to -1, so the next start begins with 1 again; a value such as 7 is logged
// and reset too. A second call in the same run finds -1 and leaves the choice as it was.
void ServerCache::ApplyFileToLoadPreference() {
    Engine::PreferenceStore* preferences = m_settings.preferences;
    if (!preferences) return;
    const int requested = preferences->GetInt(FILE_TO_LOAD, -1);
    if (requested == -1) return;
    if (requested == 1 || requested == 2) {
        m_fileToLoad = requested;
    } else {
        Engine::Log::Warning(
            kTag, std::string(FILE_TO_LOAD) + " = " + std::to_string(requested) + " names no generation; ignored");
    }
    preferences->SetInt(FILE_TO_LOAD, -1);
    preferences->Flush();
}

std::optional<CacheSerializer> ServerCache::ReadSnapshotFile(std::string_view name, bool compressed) {
    std::string error;
    std::optional<std::vector<std::uint8_t>> encoded =
        compressed ? m_files.ReadCompressed(name, error) : m_files.ReadPlain(name, error);
    if (!encoded) {
        Engine::Log::Error(kTag, "Cannot read cache file " + std::string(name) + ": " + error);
        return std::nullopt;
    }
    // Taken before the bytes are moved away below; the next WriteOutSerializeCache bases its size
    // figure on it.
    m_lastSnapshotSize = encoded->size();
    // The bytes are passed with shared ownership, which lets documents that are decoded only on
    // first use hold on to them after this method returns.
    std::optional<CacheSerializer> snapshot =
        DecodeSnapshot(std::make_shared<const std::vector<std::uint8_t>>(std::move(*encoded)), *this);
    if (!snapshot)
        Engine::Log::Error(kTag, "Cache file " + std::string(name) + " is damaged: its contents cannot be decoded");
    return snapshot;
}

std::optional<CacheSerializer> ServerCache::ReadDataFolderSnapshot() {
    // The chosen generation, then the other one, then the older names.
    if (m_files.Exists(CacheFiles::NEWEST) || m_files.Exists(CacheFiles::PREVIOUS)) {
        // Anything but 2 counts as 1, and `3 - first` is the other generation: 2 gives the order
        // 2, 1 and 1 gives 1, 2.
        const int first = m_fileToLoad == 2 ? 2 : 1;
        for (const int generation : {first, 3 - first}) {
            const std::string_view name = CacheFiles::GenerationName(generation);
            if (!m_files.Exists(name)) continue;
            if (std::optional<CacheSerializer> snapshot = ReadSnapshotFile(name, true)) {
                if (generation != first)
                    Engine::Log::Warning(kTag, "Loaded the previous cache generation " + std::string(name));
                // Remembers the generation that could be read, so a later read in this run starts
                // with it.
                m_fileToLoad = generation;
                return snapshot;
            }
        }
    }
    // Reached when neither generation exists and also when those that exist could not be decoded.
    if (m_files.Exists(CacheFiles::OLD_COMPRESSED)) {
        if (std::optional<CacheSerializer> snapshot = ReadSnapshotFile(CacheFiles::OLD_COMPRESSED, true))
            return snapshot;
    }
    if (m_files.Exists(CacheFiles::OLD_PLAIN)) {
        if (std::optional<CacheSerializer> snapshot = ReadSnapshotFile(CacheFiles::OLD_PLAIN, false)) return snapshot;
    }
    return std::nullopt;
}

void ServerCache::ApplySnapshot(CacheSerializer snapshot) {
    // All documents get the load time as their storage time, so GetObjectWithinTimeout counts from
    // the load and not from when they were first received.
    const std::int64_t now = DeviceNow();
    for (auto& [id, document] : snapshot.cacheObjects) {
        // Without the mark, the next BuildSnapshot would leave the document out and it would be
        // lost from disk after one restart.
        document->SetWriteToDisk();
        m_cachedObjects.Set(id, std::make_shared<CacheItem>(CacheItem{std::move(document), false, now}));
    }
    for (auto& [key, handler] : snapshot.cacheRequests) {
        // The handlers receive the cache here, so the documents have to be in it already; keep
        // this loop after the one above.
        handler->HandlePostDeserialize(*this);
        handler->SetWriteToDisk(true);
        m_requestCache.Set(key, std::move(handler));
    }
    for (auto& [key, request] : snapshot.localCache) {
        // Marks the request as coming from disk before it is handed back to the host's queue.
        request.retryRequestFromDisk = true;
        m_server.QueueSavedRequest(std::move(request));
    }
}

void ServerCache::LoadPackagedSnapshot(const std::string& packaged) {
    std::string error;
    std::optional<std::vector<std::uint8_t>> encoded = CacheFiles::Unpack(IO::AsBytes(packaged), error);
    // Unpacking and decoding can each fail, and both end in an empty snapshot. Only unpacking
    // fills `error`, so the message below adds a reason only when there is one.
    std::optional<CacheSerializer> snapshot =
        encoded ? DecodeSnapshot(std::make_shared<const std::vector<std::uint8_t>>(std::move(*encoded)), *this)
                : std::nullopt;
    if (!snapshot) {
        Engine::Log::Error(kTag, "The packaged cache " + std::string(PACKAGED_SNAPSHOT) + " is damaged" +
                                     (error.empty() ? std::string() : " (" + error + ")") + "; starting without it");
        return;
    }
    ApplySnapshot(std::move(*snapshot));
}

// The first source present decides. Readable files in the data folder win; the packaged snapshot
// comes next, and the JSON cache is consulted only when no packaged snapshot exists, not when it
// is damaged.
void ServerCache::LoadCache() {
    ApplyFileToLoadPreference();
    const bool anyFile = m_files.Exists(CacheFiles::OLD_PLAIN) || m_files.Exists(CacheFiles::OLD_COMPRESSED) ||
                         m_files.Exists(CacheFiles::NEWEST) || m_files.Exists(CacheFiles::PREVIOUS);
    if (anyFile) {
        if (std::optional<CacheSerializer> snapshot = ReadDataFolderSnapshot()) {
            ApplySnapshot(std::move(*snapshot));
            return;
        }
        // Nothing in them can be trusted: start again from what the application ships.
        Engine::Log::Error(kTag, "No cache file in " + m_settings.dataFolder.string() +
                                     " is readable; deleting them and starting from the packaged cache");
        NukeLocalCache();
    }
    if (const std::optional<std::string> packaged = Resource(PACKAGED_SNAPSHOT)) {
        LoadPackagedSnapshot(*packaged);
        return;
    }
    LoadJsonCacheSource();
}

void ServerCache::LoadJsonCacheSource() {
    if (m_files.Exists(CacheFiles::OLD_JSON)) {
        std::string error;
        const auto bytes = IO::ReadWholeFile(m_files.PathOf(CacheFiles::OLD_JSON), CacheFiles::kMaxSnapshotSize, error);
        if (!bytes) {
            Engine::Log::Error(kTag, "Cannot read " + std::string(CacheFiles::OLD_JSON) + ": " + error);
            return;
        }
        LoadJsonCache(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                      CacheFiles::OLD_JSON);
        return;
    }
    if (const std::optional<std::string> packaged = Resource(PACKAGED_JSON_CACHE))
        LoadJsonCache(*packaged, PACKAGED_JSON_CACHE);
}

// Loads up to three optional sections: documents, requests to send again and stored answers. A
// section that is missing or not an object is skipped without affecting the others.
void ServerCache::LoadJsonCache(std::string_view text, std::string_view source) {
    if (text.empty()) return;
    const std::optional<Value> parsed = Engine::Json::Read(text, {Engine::Json::FloatMarker::DotOrLowerE});
    const Object* root = parsed ? parsed->AsObject() : nullptr;
    if (!root) {
        Engine::Log::Error(kTag, "JSON cache " + std::string(source) + " is not a JSON object; nothing loaded from it");
        return;
    }
    const std::int64_t now = DeviceNow();
    if (const Value* objects = root->Find("cached_objects"); objects && objects->AsObject()) {
        for (const auto& [id, entry] : *objects->AsObject()) {
            // Unlike ApplySnapshot, this never replaces a document that is already cached.
            if (!entry.AsObject() || id.empty() || m_cachedObjects.Contains(id)) continue;
            ObjectPtr document = DocumentFromEntry(*entry.AsObject());
            if (!document) continue;
            document->SetWriteToDisk();
            m_cachedObjects.Set(id, std::make_shared<CacheItem>(CacheItem{std::move(document), false, now}));
        }
    }
    if (const Value* queue = root->Find("cached_queue"); queue && queue->AsObject()) {
        for (const auto& [key, entry] : *queue->AsObject()) {
            const Object* saved = entry.AsObject();
            if (!saved) continue;
            // Members missing from the entry keep the defaults of a new request.
            Requests::Request request;
            if (const std::string* method = StringMember(*saved, "method")) request.method = *method;
            if (const std::string* endpoint = StringMember(*saved, "endpoint")) request.endpoint = *endpoint;
            if (const std::string* object = StringMember(*saved, "uri_object")) request.uriObject = *object;
            if (const std::string* action = StringMember(*saved, "action")) request.action = *action;
            if (const std::string* hash = StringMember(*saved, "request_hash")) request.requestHash = *hash;
            if (const Value* data = saved->Find("request_data"); data && data->AsObject()) {
                request.requestData = Requests::RequestData::FromHashtable(*data->AsObject());
            }
            request.retryRequestFromDisk = true;
            // The offset is the host's current one, not a value read from the file.
            request.utcOffset = m_server.GetUTCOffset();
            m_server.QueueSavedRequest(std::move(request));
        }
    }
    if (const Value* answers = root->Find("cached_requests"); answers && answers->AsObject()) {
        for (const auto& [key, entry] : *answers->AsObject()) {
            if (!entry.AsObject()) continue;
            // Answers are built last because they are given the cache, which by now holds the
            // documents of the same source.
            auto handler = std::make_shared<ResponseObjectHandler>(*this);
            handler->LoadFromHashtable(*entry.AsObject());
            handler->SetWriteToDisk(true);
            m_requestCache.Set(key, std::move(handler));
        }
    }
}

// ---- application updates ------------------------------------------------------

void ServerCache::CleanAndLoadCache(const std::vector<std::string>& objectTypesToKeep,
                                    const std::vector<std::string>& diffsToApplyForFrozen) {
    // While requests are frozen nothing is discarded: the normal load runs, the diffs are applied
    // in the order given, each on top of the one before, and the result is written.
    if (m_server.GetRequestsFrozen()) {
        LoadCache();
        for (const std::string& version : diffsToApplyForFrozen) LoadAndApplyDiff(version);
        WriteOutSerializeCache(false);
        return;
    }

    // Collect what survives an update from the old snapshots: the documents of the
    // kept types and the requests still waiting to be sent.
    std::vector<std::pair<std::string, ObjectPtr>> kept;
    std::vector<Requests::Request> savedRequests;
    // May run twice. Kept documents accumulate over both snapshots, but the saved requests are
    // replaced, so those of the snapshot read last are the ones that get queued.
    const auto collect = [&](CacheSerializer snapshot) {
        for (auto& [id, document] : snapshot.cacheObjects) {
            // The object type is part of the header, which may still be unread in a document from
            // a cache file.
            document->EnsurePartial();
            const auto* header = dynamic_cast<const Requests::ServerObjectDocument*>(document.get());
            if (!header) continue;
            if (std::find(objectTypesToKeep.begin(), objectTypesToKeep.end(), header->objectType) ==
                objectTypesToKeep.end())
                continue;
            kept.emplace_back(id, std::move(document));
        }
        savedRequests.clear();
        for (auto& [key, request] : snapshot.localCache) savedRequests.push_back(std::move(request));
    };
    // Must come before the reads below, as LoadCache applies the preference only after the old
    // files are gone.
    ApplyFileToLoadPreference();
    // The older file is read first so that a generation's copy of the same id comes later in
    // `kept` and wins when the documents are put back.
    if (m_files.Exists(CacheFiles::OLD_COMPRESSED)) {
        if (std::optional<CacheSerializer> snapshot = ReadSnapshotFile(CacheFiles::OLD_COMPRESSED, true))
            collect(std::move(*snapshot));
    }
    const int first = m_fileToLoad == 2 ? 2 : 1;
    for (const int generation : {first, 3 - first}) {
        const std::string_view name = CacheFiles::GenerationName(generation);
        if (!m_files.Exists(name)) continue;
        if (std::optional<CacheSerializer> snapshot = ReadSnapshotFile(name, true)) {
            collect(std::move(*snapshot));
            break;
        }
    }

    // Everything worth keeping is in memory by now. Deleting the snapshots makes the following
    // LoadCache fall through to what the application ships.
    NukeLocalCache();
    LoadCache();
    const std::int64_t now = DeviceNow();
    for (auto& [id, document] : kept) {
        document->SetWriteToDisk();
        // Set replaces without comparing ages, so a kept document overrides a packaged one with
        // the same id.
        m_cachedObjects.Set(id, std::make_shared<CacheItem>(CacheItem{std::move(document), false, now}));
    }
    for (Requests::Request& request : savedRequests) {
        request.retryRequestFromDisk = true;
        m_server.QueueSavedRequest(std::move(request));
    }
    WriteOutSerializeCache(false);
}

void ServerCache::LoadAndApplyDiff(std::string_view version) {
    // The version names a packaged resource; only a version number may do that.
    if (!ParseVersion(version)) {
        Engine::Log::Error(kTag, "Not a version number: \"" + std::string(version) + "\"; no diff applied");
        return;
    }
    // Version "1.0.0.1493" gives the path "Configs/Diffs/1.0.0.1493".
    const std::string path = std::string(DIFF_FOLDER) + std::string(version);
    const std::optional<std::string> text = Resource(path);
    if (!text) {
        Engine::Log::Warning(kTag, "No packaged diff " + path);
        return;
    }
    const std::optional<Value> parsed = Engine::Json::Read(*text, {Engine::Json::FloatMarker::DotOrLowerE});
    const Object* root = parsed ? parsed->AsObject() : nullptr;
    const Value* objects = root ? root->Find("cached_objects") : nullptr;
    if (!objects || !objects->AsObject()) {
        Engine::Log::Error(kTag, "Diff " + path + " has no \"cached_objects\" object; nothing applied");
        return;
    }
    const std::int64_t now = DeviceNow();
    for (const auto& [id, entry] : *objects->AsObject()) {
        if (!entry.AsObject() || id.empty()) continue;
        if (std::shared_ptr<CacheItem> item = GetObject(id)) {
            // The entry is parsed into the cached document itself, so the item keeps its
            // importance and storage time, and answers that share the document see the change.
            item->objectData->ParseResponse(*entry.AsObject(), true);
            continue;
        }
        ObjectPtr document = DocumentFromEntry(*entry.AsObject());
        if (!document) continue;
        document->SetWriteToDisk();
        m_cachedObjects.Set(id, std::make_shared<CacheItem>(CacheItem{std::move(document), false, now}));
    }
}

}  // namespace ZBServer::Server
