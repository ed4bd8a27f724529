#pragma once
// One backend answer as its callers see it: the documents asked for (hits, in the
// answer's order) and the documents sent along (helper objects), all held in the
// server cache, with a fallback copy of each so they stay reachable if the cache
// drops them. Built from an answer's "resources", or from cached documents, or read
// back with the cache (JSON or binary form). Main thread only; the cache a handler
// reads from must outlive it (the request queue keeps both for the whole process).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/cache/CacheItem.h"
#include "backend/io/BinaryStream.h"
#include "backend/requests/CacheSearchCriteria.h"
#include "backend/response/OrderedIdSet.h"
#include "engine/json/JsonValue.h"

namespace ZBServer::Server {

class ServerCache;

class ResponseObjectHandler {
public:
    using ObjectPtr = std::shared_ptr<Requests::ServerObjectBase>;

    static const std::vector<std::string_view> s_mandatoryServerProperties;  // "hits", "order"
    static const std::vector<std::string_view>
        s_standardServerProperties;  // ... "helper_objects", "creation_key", "extra_data"

    // From an answer's resources: made now (server-adjusted); its documents go into the cache.
    ResponseObjectHandler(const Engine::Json::Object& resources, ServerCache& cache);
    // From documents at hand; the creation time defaults to now (server-adjusted).
    // Without hits the handler has no order.
    ResponseObjectHandler(const std::vector<ObjectPtr>& hits, const std::vector<ObjectPtr>& helpers, ServerCache& cache,
                          std::optional<std::int64_t> creationTime = std::nullopt);
    // Empty, to be filled by LoadFromHashtable or ReadBinary.
    explicit ResponseObjectHandler(ServerCache& cache);

    ResponseObjectHandler(const ResponseObjectHandler&) = delete;
    ResponseObjectHandler& operator=(const ResponseObjectHandler&) = delete;
    ~ResponseObjectHandler() = default;

    // The hit ids in answer order (an id may appear twice); empty without an order.
    const std::vector<std::string>& GetOrder() const;
    bool HasOrder() const { return m_order.has_value(); }
    int GetNumHits() const { return static_cast<int>(GetOrder().size()); }
    int GetNumHitIDs() const { return static_cast<int>(m_hitObjectIDs.Size()); }
    // The first id of the order: the id of a created object.
    std::optional<std::string> GetObjectId() const;

    // Documents come from the cache, else from the fallback, populated; null when the
    // id is not a hit (or helper) or no document is held for it.
    ObjectPtr GetHit(const std::string& id) const;
    ObjectPtr GetHitFromIndex(int index) const;
    ObjectPtr GetHelperObject(const std::string& id) const;
    ObjectPtr GetCacheFallbackObject(const std::string& id) const;

    template <typename T>
    std::shared_ptr<T> GetHit(const std::string& id) const {
        return std::dynamic_pointer_cast<T>(GetHit(id));
    }
    template <typename T>
    std::shared_ptr<T> GetHitFromIndex(int index) const {
        return std::dynamic_pointer_cast<T>(GetHitFromIndex(index));
    }
    template <typename T>
    std::shared_ptr<T> GetHelperObject(const std::string& id) const {
        return std::dynamic_pointer_cast<T>(GetHelperObject(id));
    }
    // The first helper object that is a T (or derives from T).
    template <typename T>
    std::shared_ptr<T> GetHelperObject() const {
        for (const std::string& id : m_helperObjectIDs) {
            if (auto object = std::dynamic_pointer_cast<T>(GetHelperObject(id))) return object;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<std::shared_ptr<T>> GetHelperObjects() const {
        std::vector<std::shared_ptr<T>> out;
        for (const std::string& id : m_helperObjectIDs) {
            if (auto object = std::dynamic_pointer_cast<T>(GetHelperObject(id))) out.push_back(std::move(object));
        }
        return out;
    }
    // Helper objects the cache holds whose type is exactly T.
    template <typename T>
    std::map<std::string, std::shared_ptr<T>> GetHelperObjectsDictionary() const {
        std::map<std::string, std::shared_ptr<T>> out;
        for (const std::string& id : m_helperObjectIDs) {
            ObjectPtr object = CachedObject(id);
            if (!object) continue;
            const Requests::ServerObjectBase& instance = *object;
            if (typeid(instance) == typeid(T)) {
                object->Populate();
                out.emplace(id, std::static_pointer_cast<T>(object));
            }
        }
        return out;
    }

    const std::string& GetCreationKey() const { return m_creationKey; }
    std::int64_t GetCreationTime() const { return m_creationTime; }
    // A debug text; it says whether a creation key is held but never shows it.
    std::string ToString() const;

    const OrderedIdSet& HitObjectIDs() const { return m_hitObjectIDs; }
    const OrderedIdSet& HelperObjectIDs() const { return m_helperObjectIDs; }
    const std::string& DeletedDependantObjectID() const { return m_deletedDependantObjectID; }
    void SetDeletedDependantObjectID(std::string id) { m_deletedDependantObjectID = std::move(id); }

    // Cache marking of every hit and helper object.
    void SetObjectsAsImportant(bool isImportant);
    void SetWriteToDisk(bool writeToDisk);
    bool ShouldWriteToDisk() const { return m_writeToDisk; }
    void SetImportant(bool isImportant);
    bool IsImportant() const { return m_important; }
    // Puts every fallback document the cache lacks back into it, marked for the cache file.
    void StuffCache();
    // Takes the cache's current item for every fallback id the cache holds.
    void UpdateFromCacheFallback();
    // Before a binary write: records the id sets and marks the cached documents for disk.
    void PrepareForSerialize();
    // After a binary read: rebuilds the sets and the fallback from `cache`.
    void HandlePostDeserialize(ServerCache& cache);

    // Adds the cache's matches of `hitCacheSearch` (newest first, before the previous
    // order) and of every helper search to this answer.
    void SearchCache(const Requests::CacheSearchCriteria& hitCacheSearch,
                     const std::vector<Requests::CacheSearchCriteria>& helperCacheSearch);
    // Removes from the order and the hits every document marked deleted.
    void RemoveDeletedHits();

    // JSON form { "creation_time", "order", "hit_ids", "helper_object_ids" }. The
    // creation key is a credential and is not written; LoadFromHashtable still reads
    // "creation_key" from older files.
    Engine::Json::Object GenerateHashTable() const;
    void LoadFromHashtable(const Engine::Json::Object& table);

    // Binary form: creation time, order, hit ids, helper ids (the lists recorded by
    // PrepareForSerialize). The creation key is not written.
    void WriteBinary(IO::BinaryWriter& writer) const;
    // False (and the reader failed) for malformed bytes; call HandlePostDeserialize after.
    bool ReadBinary(IO::BinaryReader& reader);

private:
    void ParseResponseData(const Engine::Json::Object& resources);
    void AddFallback(const std::string& id, std::shared_ptr<CacheItem> item);
    ObjectPtr CachedObject(const std::string& id) const;
    ObjectPtr Lookup(const OrderedIdSet& ids, const std::string& id) const;
    void MarkObjectsImportant(bool isImportant);

    std::int64_t m_creationTime = 0;
    std::string m_creationKey;
    std::optional<std::vector<std::string>> m_order;
    OrderedIdSet m_hitObjectIDs;
    OrderedIdSet m_helperObjectIDs;
    ServerCache* m_cache;
    std::map<std::string, std::shared_ptr<CacheItem>, std::less<>> m_cacheFallback;
    bool m_writeToDisk = false;
    bool m_important = false;
    std::string m_deletedDependantObjectID;
    std::vector<std::string> m_serializableHitObjectIDs;
    std::vector<std::string> m_serializableHelperObjectIDs;
};

}  // namespace ZBServer::Server
