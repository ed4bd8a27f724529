/*
 * Takes a backend answer apart, stores its objects in the shared ServerCache and remembers which
 * ids were hits and which were helpers. The handler itself keeps ids, their order and a fallback
 * map of cache items. A lookup checks the id set, asks the cache and only then the map, so it
 * shows what the cache holds now and still answers after the cache has dropped an item. The saved
 * forms carry ids without documents, so the documents have to come back through the cache. After
 * ReadBinary, HandlePostDeserialize must run before lookups work; LoadFromHashtable runs it
 * itself.
 */
#include "backend/response/ResponseObjectHandler.h"

#include <fmt/format.h>

#include <algorithm>
#include <typeinfo>

#include "backend/cache/ServerCache.h"
#include "backend/documents/ScalarConversion.h"
#include "backend/documents/ServerObjectDocument.h"
#include "backend/documents/ServerObjectFactory.h"
#include "backend/events/ServerEvents.h"
#include "engine/log/Log.h"

namespace ZBServer::Server {
namespace {

using Engine::Json::Array;
using Engine::Json::Object;
using Engine::Json::Value;

constexpr std::string_view kTag = "ResponseObjectHandler";
// ReadBinary refuses every other number, so a change to the layout in WriteBinary needs a new
// value here.
constexpr std::uint8_t kBinaryFormVersion = 1;
// The least number of bytes one stored id is taken to occupy, given to the reader when it reads
// the count of a list.
constexpr std::size_t kMinStringSize = 4;

bool IsStandardProperty(std::string_view key) {
    const auto& standard = ResponseObjectHandler::s_standardServerProperties;
    return std::find(standard.begin(), standard.end(), key) != standard.end();
}

// Ids arrive as texts; a number is taken as its decimal text, anything else is no id.
std::optional<std::string> IdText(const Value& value) {
    if (!value.AsString() && !value.IsNumber()) return std::nullopt;
    return Conversion::ToString(value);
}

// A missing or non-array value gives an empty list. Elements that are no id are left out, so
// positions in the result need not match those in the array.
std::vector<std::string> IdList(const Value* value) {
    std::vector<std::string> ids;
    const Array* array = value ? value->AsArray() : nullptr;
    if (!array) return ids;
    for (const Value& element : *array) {
        if (std::optional<std::string> id = IdText(element)) ids.push_back(std::move(*id));
    }
    return ids;
}

Array IdArray(const std::vector<std::string>& ids) {
    Array out;
    out.reserve(ids.size());
    for (const std::string& id : ids) out.emplace_back(id);
    return out;
}

// Layout: a 32-bit count, then the ids in order. ReadIds must mirror it.
void WriteIds(IO::BinaryWriter& writer, const std::vector<std::string>& ids) {
    writer.WriteU32(static_cast<std::uint32_t>(ids.size()));
    for (const std::string& id : ids) writer.WriteString(id);
}

std::vector<std::string> ReadIds(IO::BinaryReader& reader) {
    const std::uint32_t count = reader.ReadCount(kMinStringSize);
    std::vector<std::string> ids;
    ids.reserve(IO::BinaryReader::ReserveFor(count));
    // The loop ends at the first failed read, so a wrong count cannot keep it running. The list
    // may then be partial; ReadBinary checks the reader before it uses any list.
    for (std::uint32_t i = 0; i < count && reader.Ok(); ++i) ids.push_back(reader.ReadString());
    return ids;
}

// A document made from one object of an answer, or null for an unknown type and for
// a strict document whose data would be half read (logged once, naming the key).
std::shared_ptr<Requests::ServerObjectBase> MakeDocument(Object object, std::string_view id) {
    const Value* type = object.Find("object_type");
    const std::string* typeName = type ? type->AsString() : nullptr;
    if (!typeName) return nullptr;
    std::shared_ptr<Requests::ServerObjectBase> document = ServerObjectFactory::CreateInstance(*typeName);
    if (!document) return nullptr;
    if (document->ParsesStrictly()) {
        // The check runs before anything is parsed, so a rejected object never reaches the cache
        // and cannot replace the copy there.
        if (const std::optional<std::string> key = document->FindRejectedKey(object)) {
            Engine::Log::Warning(kTag,
                                 fmt::format("the answer's \"{}\" ({}) has a value of the wrong kind at \"{}\"; it "
                                             "is not taken and the copy held stays in force",
                                             id, *typeName, *key));
            return nullptr;
        }
    }
    // typeName points into the object, so it must not be used after this move.
    document->ParseResponse(std::move(object), true);
    return document;
}

}  // namespace

const std::vector<std::string_view> ResponseObjectHandler::s_mandatoryServerProperties = {"hits", "order"};
// The keys ParseResponseData leaves at the top level when it rewrites an answer. A key missing
// from this list is treated as the id of a helper object.
const std::vector<std::string_view> ResponseObjectHandler::s_standardServerProperties = {
    "hits", "order", "helper_objects", "creation_key", "extra_data"};

ResponseObjectHandler::ResponseObjectHandler(const Object& resources, ServerCache& cache)
    : m_creationTime(cache.GetServerAdjustedEpochTimeMills()), m_cache(&cache) {
    ParseResponseData(resources);
}

// Builds a handler from documents already in memory, without parsing. Null documents and documents
// without an id are skipped. A hit passed twice appears twice in the order but once in the hit
// set.
ResponseObjectHandler::ResponseObjectHandler(const std::vector<ObjectPtr>& hits, const std::vector<ObjectPtr>& helpers,
                                             ServerCache& cache, std::optional<std::int64_t> creationTime)
    : m_creationTime(creationTime.value_or(cache.GetServerAdjustedEpochTimeMills())), m_cache(&cache) {
    const auto addFallback = [&](const std::string& id, const ObjectPtr& object) {
        std::shared_ptr<CacheItem> item = m_cache->GetObject(id);
        // An item the cache already holds wins over the document passed in. The new item made
        // otherwise goes into the fallback map only; StuffCache can put it into the cache later.
        if (!item) item = std::make_shared<CacheItem>(CacheItem{object, false, m_cache->DeviceNow()});
        AddFallback(id, std::move(item));
    };
    // Without hits m_order stays unset rather than empty, a difference the binary form keeps.
    if (!hits.empty()) m_order.emplace();
    for (const ObjectPtr& hit : hits) {
        const std::optional<std::string> id = hit ? hit->GetObjectID() : std::nullopt;
        if (!id) continue;
        m_order->push_back(*id);
        m_hitObjectIDs.Add(*id);
        addFallback(*id, hit);
    }
    for (const ObjectPtr& helper : helpers) {
        const std::optional<std::string> id = helper ? helper->GetObjectID() : std::nullopt;
        if (!id) continue;
        m_helperObjectIDs.Add(*id);
        addFallback(*id, helper);
    }
}

// Starts without ids, for a handler that is filled afterwards by LoadFromHashtable, ReadBinary or
// SearchCache.
ResponseObjectHandler::ResponseObjectHandler(ServerCache& cache) : m_cache(&cache) {}

// Brings the answer into the standard form, then stores hits before helpers. For example {
// "object_id": "u1", "u1": {...} } becomes hits { "u1": {...} }; as no order was sent, the hit
// keys supply it and the order is ["u1"].
void ResponseObjectHandler::ParseResponseData(const Object& resources) {
    // Answers that are not in the standard form are rewritten into it first.
    const bool hadOrder = resources.Contains("order");
    Object normalised;
    const Object* source = &resources;
    // An answer with just "hits", "order" and "helper_objects" has three keys and is used as it
    // is, without a copy. A fourth key, or a missing "hits" or "order", leads to the rewrite.
    if (resources.Size() > 3 || !resources.Contains("hits") || !hadOrder) {
        normalised = resources;
        if (!normalised.Find("hits") || !normalised.Find("hits")->AsObject()) normalised.Set("hits", Object{});
        if (!normalised.Find("order") || !normalised.Find("order")->AsArray()) normalised.Set("order", Array{});
        if (!normalised.Find("helper_objects") || !normalised.Find("helper_objects")->AsObject()) {
            normalised.Set("helper_objects", Object{});
        }
        if (const Value* objectId = normalised.Find("object_id")) {
            // IdText makes a copy of the id, which stays valid when the erase below shifts the
            // members objectId points into.
            const std::optional<std::string> id = IdText(*objectId);
            if (id && !IsStandardProperty(*id)) {
                if (Value* entry = normalised.Find(*id)) {
                    // The value is moved out first because the erase destroys the entry, and
                    // "hits" is looked up again after the erase.
                    Value moved = std::move(*entry);
                    normalised.Erase(*id);
                    normalised.Find("hits")->AsObject()->Set(*id, std::move(moved));
                }
                // Without an order in the answer the hit keys supply it further down, so the id is
                // added only to an order that was sent.
                if (hadOrder) normalised.Find("order")->AsArray()->emplace_back(*id);
            }
        }
        // Every other key becomes a helper object. Members are moved out before the
        // erases, which shift the members (and so the helper table) around.
        std::vector<std::pair<std::string, Value>> extras;
        for (auto& [key, value] : normalised) {
            // "object_id" is not a standard property either, so it lands among the helpers too;
            // its value is no object, and the helper loop passes over it.
            if (!IsStandardProperty(key)) extras.emplace_back(key, std::move(value));
        }
        for (const auto& [key, value] : extras) normalised.Erase(key);
        // The reference is taken after the erases, since they shift the members and would leave an
        // earlier one pointing at the wrong place.
        Object& helpers = *normalised.Find("helper_objects")->AsObject();
        for (auto& [key, value] : extras) helpers.Set(std::move(key), std::move(value));
        source = &normalised;
    }

    if (const Value* key = source->Find("creation_key"); key && key->AsString()) m_creationKey = *key->AsString();

    // Hits in answer order. An answer without an order lists its hits in key order
    // (also when it had to be rewritten, so its hits are not lost).
    const Value* hitsValue = source->Find("hits");
    const Object* hits = hitsValue ? hitsValue->AsObject() : nullptr;
    std::vector<std::string> order;
    if (hadOrder) {
        order = IdList(source->Find("order"));
    } else if (hits) {
        for (const auto& [id, value] : *hits) order.push_back(id);
    }
    // From here on the order is set, even when it is empty.
    m_order.emplace();
    m_order->reserve(order.size());
    for (std::string& id : order) {
        const Value* entry = hits ? hits->Find(id) : nullptr;
        // An id listed twice is parsed once. An id without a usable entry stays in the order but
        // not in the hit set: with order ["a", "b"] and hits for "a" alone, GetHitFromIndex(1)
        // gives null.
        if (entry && entry->AsObject() && !m_hitObjectIDs.Contains(id)) {
            if (ObjectPtr document = MakeDocument(*entry->AsObject(), id)) {
                m_hitObjectIDs.Add(id);
                // The item SetObject returns is kept as the fallback, so the document can still be
                // found here once the cache lets go of it.
                AddFallback(id, m_cache->SetObject(id, std::move(document)));
            }
        }
        // The move comes last because the id is needed for the lookup and the cache above.
        m_order->push_back(std::move(id));
    }

    // Helper objects, stored in the cache under their keys.
    if (const Value* helpersValue = source->Find("helper_objects"); helpersValue && helpersValue->AsObject()) {
        for (const auto& [key, value] : *helpersValue->AsObject()) {
            const Object* object = value.AsObject();
            if (!object) continue;
            // The object is copied because the source may be the caller's constant answer, and the
            // settings entry has to be changed before parsing.
            Object copy = *object;
            // The settings entry gets a fixed type and id, whatever it carries itself; without a
            // type MakeDocument would drop it.
            if (key == "settings") {
                copy.Set("object_type", "game");
                copy.Set("object_id", "settings");
            }
            ObjectPtr document = MakeDocument(std::move(copy), key);
            if (!document) continue;
            m_helperObjectIDs.Add(key);
            AddFallback(key, m_cache->SetObject(key, std::move(document)));
        }
    }

    if (const Value* extra = source->Find("extra_data"); extra && extra->AsObject()) {
        const Object& extraData = *extra->AsObject();
        // A creation key in the extra data replaces one read from the top level.
        if (const Value* key = extraData.Find("creation_key"); key && key->AsString()) m_creationKey = *key->AsString();
        // Sent last, when the answer's hits and helpers are already in the cache for the
        // listeners.
        Events::ServerEvents::SendExtraDataEvent(extraData);
    }
}

void ResponseObjectHandler::AddFallback(const std::string& id, std::shared_ptr<CacheItem> item) {
    // A null item is ignored, so a failed cache lookup does not wipe out a fallback held already.
    // A real item replaces the older one.
    if (item) m_cacheFallback.insert_or_assign(id, std::move(item));
}

const std::vector<std::string>& ResponseObjectHandler::GetOrder() const {
    // Gives the returned reference something lasting to point at when no order is set.
    static const std::vector<std::string> kNone;
    return m_order ? *m_order : kNone;
}

// The first id of the order, which may be one no document was made for; GetHit then answers null.
std::optional<std::string> ResponseObjectHandler::GetObjectId() const {
    if (!m_order || m_order->empty()) return std::nullopt;
    return m_order->front();
}

ResponseObjectHandler::ObjectPtr ResponseObjectHandler::CachedObject(const std::string& id) const {
    const std::shared_ptr<CacheItem> item = m_cache->GetObject(id);
    return item ? item->objectData : nullptr;
}

// An id outside the given set gives null even when the cache holds it, because it does not belong
// to this answer. Whichever copy is found is populated before it is handed out.
ResponseObjectHandler::ObjectPtr ResponseObjectHandler::Lookup(const OrderedIdSet& ids, const std::string& id) const {
    if (!ids.Contains(id)) return nullptr;
    ObjectPtr object = CachedObject(id);
    if (!object) {
        const auto fallback = m_cacheFallback.find(id);
        if (fallback != m_cacheFallback.end() && fallback->second) object = fallback->second->objectData;
    }
    if (object) object->Populate();
    return object;
}

ResponseObjectHandler::ObjectPtr ResponseObjectHandler::GetHit(const std::string& id) const {
    return Lookup(m_hitObjectIDs, id);
}

ResponseObjectHandler::ObjectPtr ResponseObjectHandler::GetHitFromIndex(int index) const {
    const std::vector<std::string>& order = GetOrder();
    if (index < 0 || static_cast<std::size_t>(index) >= order.size()) return nullptr;
    return GetHit(order[static_cast<std::size_t>(index)]);
}

ResponseObjectHandler::ObjectPtr ResponseObjectHandler::GetHelperObject(const std::string& id) const {
    return Lookup(m_helperObjectIDs, id);
}

// Skips both the id sets and the cache, so the copy may be older than the one GetHit or
// GetHelperObject returns.
ResponseObjectHandler::ObjectPtr ResponseObjectHandler::GetCacheFallbackObject(const std::string& id) const {
    const auto fallback = m_cacheFallback.find(id);
    if (fallback == m_cacheFallback.end() || !fallback->second || !fallback->second->objectData) return nullptr;
    fallback->second->objectData->Populate();
    return fallback->second->objectData;
}

std::string ResponseObjectHandler::ToString() const {
    return "ResponseObjectHandler\n  creation time: " + std::to_string(m_creationTime) +
           "\n  creation key: " + (m_creationKey.empty() ? "none" : "set (not shown)") +
           "\n  hit ids: " + std::to_string(m_hitObjectIDs.Size()) +
           "\n  helper object ids: " + std::to_string(m_helperObjectIDs.Size()) + "\n";
}

void ResponseObjectHandler::MarkObjectsImportant(bool isImportant) {
    for (const std::string& id : m_hitObjectIDs) m_cache->SetCacheItemImportant(id, isImportant);
    for (const std::string& id : m_helperObjectIDs) m_cache->SetCacheItemImportant(id, isImportant);
}

// Marks the cache items only and leaves m_important as it was, unlike SetImportant.
void ResponseObjectHandler::SetObjectsAsImportant(bool isImportant) {
    MarkObjectsImportant(isImportant);
}

void ResponseObjectHandler::SetWriteToDisk(bool writeToDisk) {
    m_writeToDisk = writeToDisk;
    // Uses the same mark on the cache items as SetImportant, so the later of the two calls decides
    // it: SetWriteToDisk(false) clears the mark SetImportant(true) set, while m_important stays
    // true.
    MarkObjectsImportant(writeToDisk);
}

void ResponseObjectHandler::SetImportant(bool isImportant) {
    m_important = isImportant;
    MarkObjectsImportant(isImportant);
}

// Puts dropped documents back into the cache. An item the cache still has is not overwritten, as
// it may be newer, but each fallback document is flagged for writing to disk either way.
void ResponseObjectHandler::StuffCache() {
    for (const auto& [id, item] : m_cacheFallback) {
        if (!item || !item->objectData) continue;
        item->objectData->SetWriteToDisk();
        if (!m_cache->GetObject(id)) m_cache->SetCacheItem(id, item);
    }
}

// The opposite direction to StuffCache: fallbacks are replaced by what the cache holds now, and
// those the cache has dropped are kept.
void ResponseObjectHandler::UpdateFromCacheFallback() {
    for (auto& [id, item] : m_cacheFallback) {
        if (std::shared_ptr<CacheItem> cached = m_cache->GetObject(id)) item = std::move(cached);
    }
}

// Only ids are saved with the handler, so the documents behind them must be written with the
// cache. Ids the cache no longer holds are passed over, even if a fallback exists.
void ResponseObjectHandler::PrepareForSerialize() {
    m_serializableHitObjectIDs = m_hitObjectIDs.Ids();
    m_serializableHelperObjectIDs = m_helperObjectIDs.Ids();
    for (const std::string& id : m_hitObjectIDs) {
        if (ObjectPtr object = CachedObject(id)) object->SetWriteToDisk();
    }
    for (const std::string& id : m_helperObjectIDs) {
        if (ObjectPtr object = CachedObject(id)) object->SetWriteToDisk();
    }
}

// Rebuilds the sets and the fallback map from the loaded id lists. The cache must be filled
// beforehand, or the ids come back without fallbacks. The lists are emptied here, so a second call
// without a new load leaves both sets empty.
void ResponseObjectHandler::HandlePostDeserialize(ServerCache& cache) {
    m_cache = &cache;
    m_hitObjectIDs.Clear();
    m_helperObjectIDs.Clear();
    m_cacheFallback.clear();
    for (const std::string& id : m_serializableHitObjectIDs) m_hitObjectIDs.Add(id);
    for (const std::string& id : m_serializableHelperObjectIDs) m_helperObjectIDs.Add(id);
    m_serializableHitObjectIDs.clear();
    m_serializableHelperObjectIDs.clear();
    for (const std::string& id : m_hitObjectIDs) AddFallback(id, m_cache->GetObject(id));
    for (const std::string& id : m_helperObjectIDs) AddFallback(id, m_cache->GetObject(id));
}

// Adds matching cache documents to the answer. New hits go in front in reverse search order, and
// known hits keep their place: found [x, y, z] with order [a, y], both already hits, gives [z, x,
// a, y].
void ResponseObjectHandler::SearchCache(const Requests::CacheSearchCriteria& hitCacheSearch,
                                        const std::vector<Requests::CacheSearchCriteria>& helperCacheSearch) {
    std::vector<ObjectPtr> found = m_cache->SearchCache(hitCacheSearch);
    std::reverse(found.begin(), found.end());
    std::vector<std::string> order;
    for (const ObjectPtr& object : found) {
        std::optional<std::string> id = object->GetObjectID();
        if (!id || m_hitObjectIDs.Contains(*id)) continue;
        std::shared_ptr<CacheItem> item = m_cache->GetObject(*id);
        if (!item) continue;
        m_hitObjectIDs.Add(*id);
        AddFallback(*id, std::move(item));
        order.push_back(std::move(*id));
    }
    for (const std::string& id : GetOrder()) order.push_back(id);

    for (const Requests::CacheSearchCriteria& criteria : helperCacheSearch) {
        for (const ObjectPtr& object : m_cache->SearchCache(criteria)) {
            const std::optional<std::string> id = object->GetObjectID();
            if (!id) continue;
            if (std::shared_ptr<CacheItem> item = m_cache->GetObject(*id)) {
                m_helperObjectIDs.Add(*id);
                AddFallback(*id, std::move(item));
            }
        }
    }

    // A document made on the device that the cache has dropped since is gone for good.
    std::erase_if(order, [&](const std::string& id) {
        // An id still in the cache stays, and so does one without a fallback, since nothing shows
        // it to be a temporary document. A removed id leaves the order only; it remains in the hit
        // set.
        if (m_cache->GetObject(id)) return false;
        const auto fallback = m_cacheFallback.find(id);
        if (fallback == m_cacheFallback.end() || !fallback->second) return false;
        const auto* document = dynamic_cast<const Requests::ServerObjectDocument*>(fallback->second->objectData.get());
        return document && document->isTempObject;
    });
    m_order = std::move(order);
}

// Drops hits whose document carries a deletion time from the order and the hit set. Ids without a
// document stay, and the fallback map is not touched.
void ResponseObjectHandler::RemoveDeletedHits() {
    if (!m_order) return;
    std::erase_if(*m_order, [&](const std::string& id) {
        const auto document = std::dynamic_pointer_cast<Requests::ServerObjectDocument>(GetHit(id));
        if (!document || document->deletedOn == 0) return false;
        m_hitObjectIDs.Remove(id);
        return true;
    });
}

Object ResponseObjectHandler::GenerateHashTable() const {
    Object table;
    table.Set("creation_time", m_creationTime);
    // An unset order is written as an empty array and so reads back as set. The creation key is
    // not written, although LoadFromHashtable takes one when the table has it.
    table.Set("order", IdArray(GetOrder()));
    table.Set("hit_ids", IdArray(m_hitObjectIDs.Ids()));
    table.Set("helper_object_ids", IdArray(m_helperObjectIDs.Ids()));
    return table;
}

void ResponseObjectHandler::LoadFromHashtable(const Object& table) {
    // A time that cannot be read becomes 0, while a missing one leaves the present value.
    if (const Value* time = table.Find("creation_time")) m_creationTime = Conversion::ToLong(*time).value_or(0);
    if (const Value* key = table.Find("creation_key"); key && key->AsString()) m_creationKey = *key->AsString();
    if (const Value* order = table.Find("order"); order && order->AsArray()) m_order = IdList(order);
    m_serializableHitObjectIDs = IdList(table.Find("hit_ids"));
    m_serializableHelperObjectIDs = IdList(table.Find("helper_object_ids"));
    // Uses the cache the handler already has, which must hold the documents by now for the
    // fallbacks to be found.
    HandlePostDeserialize(*m_cache);
}

void ResponseObjectHandler::WriteBinary(IO::BinaryWriter& writer) const {
    writer.WriteU8(kBinaryFormVersion);
    writer.WriteI64(m_creationTime);
    // The flag keeps an unset order apart from an empty one; ReadBinary reads a list only when it
    // is true.
    writer.WriteBool(m_order.has_value());
    if (m_order) WriteIds(writer, *m_order);
    WriteIds(writer, m_hitObjectIDs.Ids());
    WriteIds(writer, m_helperObjectIDs.Ids());
}

bool ResponseObjectHandler::ReadBinary(IO::BinaryReader& reader) {
    if (reader.ReadU8() != kBinaryFormVersion) {
        // Marks the reader as failed too, so that code reading on from it can notice.
        reader.Fail();
        return false;
    }
    const std::int64_t creationTime = reader.ReadI64();
    std::optional<std::vector<std::string>> order;
    if (reader.ReadBool()) order = ReadIds(reader);
    std::vector<std::string> hits = ReadIds(reader);
    std::vector<std::string> helpers = ReadIds(reader);
    // Everything is read into locals first, so damaged data leaves the handler unchanged.
    if (!reader.Ok()) return false;
    m_creationTime = creationTime;
    m_order = std::move(order);
    // The ids wait in these lists until HandlePostDeserialize moves them into the sets; until then
    // lookups do not know them.
    m_serializableHitObjectIDs = std::move(hits);
    m_serializableHelperObjectIDs = std::move(helpers);
    return true;
}

}  // namespace ZBServer::Server
