/*
 * Turns the cache's saved requests, stored answers and documents into one run of bytes and back.
 * The format has no field names: values are recognised by position alone, so each writing function
 * and its reading counterpart must go through the same fields in the same order. EncodeSnapshot
 * and DecodeSnapshot handle the three lists and leave single requests to WriteRequest and
 * ReadRequest, which use the criteria and optional text helpers. Malformed bytes void the whole
 * snapshot, while an unknown type costs only the search or document that names it.
 */
#include "backend/cache/CacheSnapshot.h"

#include "backend/documents/ServerObjectFactory.h"
#include "backend/io/Bytes.h"
#include "backend/io/JsonBinary.h"
#include "backend/response/ResponseObjectHandler.h"
#include "engine/log/Log.h"

namespace ZBServer::Server {
namespace {

constexpr std::string_view kMagic = "ZBSC";
// Has to change whenever the byte layout does: DecodeSnapshot accepts this number alone, and bytes
// laid out differently under the same number would be misread.
constexpr std::uint32_t kFormatVersion = 1;
constexpr std::string_view kTag = "ServerCache";
// A text is at least its length; an entry at least its key and a tag byte.
constexpr std::size_t kMinStringSize = 4;
// The minimum sizes let a count be judged against the bytes left before anything is built from it.
// At 5 bytes an entry, 100 remaining bytes can hold no more than 20 entries.
constexpr std::size_t kMinEntrySize = kMinStringSize + 1;
// Type name, "any" flag, field count, response flag.
constexpr std::size_t kMinCriteriaSize = kMinStringSize + 1 + 4 + 1;
// The type name of a search that matches every server object.
constexpr std::string_view kAnyType = "";

void WriteOptionalString(IO::BinaryWriter& writer, const std::optional<std::string>& text) {
    // The flag keeps an absent text apart from one that is present but empty.
    writer.WriteBool(text.has_value());
    if (text) writer.WriteString(*text);
}

std::optional<std::string> ReadOptionalString(IO::BinaryReader& reader) {
    if (!reader.ReadBool()) return std::nullopt;
    return reader.ReadString();
}

void WriteCriteria(IO::BinaryWriter& writer, const Requests::CacheSearchCriteria& criteria) {
    // A default-made ServerObjectType stands for a search over any type.
    const bool any = criteria.type == ServerObjectType();
    writer.WriteString(any ? std::string(kAnyType)
                           : ServerObjectFactory::GetObjectType(criteria.type.Type()).value_or(""));
    // This flag, not the name before it, tells ReadCriteria that any type matches; when it is set,
    // the name is read and ignored.
    writer.WriteBool(any);
    writer.WriteU32(static_cast<std::uint32_t>(criteria.fieldData.size()));
    for (const auto& [field, value] : criteria.fieldData) {
        writer.WriteString(field);
        writer.WriteString(value);
    }
    writer.WriteBool(criteria.includeInServerResponse);
}

// Nothing when the bytes are bad; a criteria of a type no longer registered is read
// but reported through `known` so the caller can drop it.
std::optional<Requests::CacheSearchCriteria> ReadCriteria(IO::BinaryReader& reader, bool& known) {
    const std::string typeName = reader.ReadString();
    const bool any = reader.ReadBool();
    Requests::CacheSearchCriteria criteria;
    // Each pair is two texts, so it takes at least 8 bytes.
    const std::uint32_t fields = reader.ReadCount(2 * kMinStringSize);
    for (std::uint32_t i = 0; i < fields && reader.Ok(); ++i) {
        std::string field = reader.ReadString();
        std::string value = reader.ReadString();
        // If damaged bytes repeat a field, the last value wins.
        criteria.fieldData.insert_or_assign(std::move(field), std::move(value));
    }
    criteria.includeInServerResponse = reader.ReadBool();
    if (!reader.Ok()) return std::nullopt;
    // Decided only after the bytes proved readable. For a search over any type, the criteria
    // simply keeps its default type.
    known = true;
    if (!any) {
        const std::optional<ServerObjectType> type = ServerObjectFactory::GetType(typeName);
        known = type.has_value();
        if (type) criteria.type = *type;
    }
    return criteria;
}

}  // namespace

// The field order here is the format. A field added, removed or moved must be changed at the same
// place in ReadRequest, and kFormatVersion raised.
void WriteRequest(IO::BinaryWriter& writer, const Requests::Request& request) {
    writer.WriteString(request.method);
    writer.WriteString(request.endpoint);
    writer.WriteString(request.uriObject);
    writer.WriteString(request.action);
    writer.WriteString(request.urlOverride);
    writer.WriteI64(request.utcOffset);
    IO::WriteJsonObject(writer, request.requestData.args);
    writer.WriteI64(request.requestData.time);
    WriteOptionalString(writer, request.requestData.uri);
    WriteOptionalString(writer, request.requestData.argsString);
    writer.WriteBool(request.forceDoRequest);
    // The flag goes first because the object follows only when there is one; ReadRequest branches
    // on it in the same way.
    writer.WriteBool(request.unAuthPayload.has_value());
    if (request.unAuthPayload) IO::WriteJsonObject(writer, *request.unAuthPayload);
    writer.WriteU32(static_cast<std::uint32_t>(request.cacheObjectIDs.size()));
    for (const std::string& id : request.cacheObjectIDs) writer.WriteString(id);
    writer.WriteBool(request.requireCacheDependencies);
    writer.WriteBool(request.hitCacheSearch.has_value());
    if (request.hitCacheSearch) WriteCriteria(writer, *request.hitCacheSearch);
    writer.WriteU32(static_cast<std::uint32_t>(request.helperCacheSearch.size()));
    for (const Requests::CacheSearchCriteria& criteria : request.helperCacheSearch) WriteCriteria(writer, criteria);
    writer.WriteBool(request.cacheToDisk);
    writer.WriteBool(request.doHeadRequest);
    writer.WriteI64(request.cachedTimestamp);
    writer.WriteBool(request.retryRequestFromDisk);
    writer.WriteBool(request.saveRequestOnExit);
    writer.WriteBool(request.ignoreFrozenRequestsFlag);
}

std::optional<Requests::Request> ReadRequest(IO::BinaryReader& reader) {
    Requests::Request request;
    request.method = reader.ReadString();
    request.endpoint = reader.ReadString();
    request.uriObject = reader.ReadString();
    request.action = reader.ReadString();
    request.urlOverride = reader.ReadString();
    request.utcOffset = reader.ReadI64();
    std::optional<Engine::Json::Object> args = IO::ReadJsonObject(reader);
    if (!args) return std::nullopt;
    request.requestData.args = std::move(*args);
    request.requestData.time = reader.ReadI64();
    request.requestData.uri = ReadOptionalString(reader);
    request.requestData.argsString = ReadOptionalString(reader);
    request.forceDoRequest = reader.ReadBool();
    if (reader.ReadBool()) {
        std::optional<Engine::Json::Object> payload = IO::ReadJsonObject(reader);
        if (!payload) return std::nullopt;
        request.unAuthPayload = std::move(*payload);
    }
    const std::uint32_t ids = reader.ReadCount(kMinStringSize);
    // The Ok test ends the loop at the first failed read, so a bad count does not fill the list
    // with useless entries.
    for (std::uint32_t i = 0; i < ids && reader.Ok(); ++i) request.cacheObjectIDs.push_back(reader.ReadString());
    request.requireCacheDependencies = reader.ReadBool();
    if (reader.ReadBool()) {
        bool known = false;
        std::optional<Requests::CacheSearchCriteria> criteria = ReadCriteria(reader, known);
        // Unreadable bytes void the request, because the position of everything after them is
        // lost. An unknown type was still read to its end, so only the search is given up and
        // reading goes on.
        if (!criteria) return std::nullopt;
        if (known) {
            request.hitCacheSearch = std::move(*criteria);
        } else {
            Engine::Log::Warning(
                kTag, "A saved request searched for a type that is no longer registered; its cache search is dropped");
        }
    }
    const std::uint32_t helpers = reader.ReadCount(kMinCriteriaSize);
    for (std::uint32_t i = 0; i < helpers && reader.Ok(); ++i) {
        bool known = false;
        std::optional<Requests::CacheSearchCriteria> criteria = ReadCriteria(reader, known);
        if (!criteria) return std::nullopt;
        // Helpers of an unknown type are left out and the others keep their order.
        if (known) request.helperCacheSearch.push_back(std::move(*criteria));
    }
    request.cacheToDisk = reader.ReadBool();
    request.doHeadRequest = reader.ReadBool();
    request.cachedTimestamp = reader.ReadI64();
    request.retryRequestFromDisk = reader.ReadBool();
    request.saveRequestOnExit = reader.ReadBool();
    request.ignoreFrozenRequestsFlag = reader.ReadBool();
    // The plain reads above are not checked one by one; this test answers for them all.
    if (!reader.Ok()) return std::nullopt;
    return request;
}

std::vector<std::uint8_t> EncodeSnapshot(const CacheSerializer& snapshot, std::size_t sizeHint) {
    IO::BinaryWriter writer;
    // The hint only reserves room; a wrong one does not change the bytes written.
    writer.Reserve(sizeHint);
    writer.WriteBytes(IO::AsBytes(kMagic));
    writer.WriteU32(kFormatVersion);
    writer.WriteU32(static_cast<std::uint32_t>(snapshot.localCache.size()));
    for (const auto& [key, request] : snapshot.localCache) {
        writer.WriteString(key);
        WriteRequest(writer, request);
    }
    writer.WriteU32(static_cast<std::uint32_t>(snapshot.cacheRequests.size()));
    // Neither the answers nor the documents in the snapshot are tested for null before use, so the
    // lists must not hold a null pointer.
    for (const auto& [key, handler] : snapshot.cacheRequests) {
        writer.WriteString(key);
        handler->WriteBinary(writer);
    }
    writer.WriteU32(static_cast<std::uint32_t>(snapshot.cacheObjects.size()));
    for (const auto& [id, document] : snapshot.cacheObjects) {
        writer.WriteString(id);
        // The type name precedes the JSON so that the reader can create the matching object, or
        // decide to skip the value, before it reaches the value itself.
        writer.WriteString(ServerObjectFactory::GetObjectType(*document).value_or(""));
        document->WriteBinary(writer);
    }
    return writer.Take();
}

std::optional<CacheSerializer> DecodeSnapshot(std::span<const std::uint8_t> bytes, ServerCache& cache) {
    // Copied because the decoded documents go on using the buffer, possibly after the caller's
    // span is gone.
    return DecodeSnapshot(std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end()), cache);
}

std::optional<CacheSerializer> DecodeSnapshot(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                              ServerCache& cache) {
    if (!bytes) return std::nullopt;
    IO::BinaryReader reader(*bytes);
    // The magic is tested first, so the version is read only from bytes that begin like a
    // snapshot.
    if (!reader.ReadMagic(kMagic) || reader.ReadU32() != kFormatVersion) return std::nullopt;
    CacheSerializer snapshot;

    const std::uint32_t requests = reader.ReadCount(kMinEntrySize);
    for (std::uint32_t i = 0; i < requests && reader.Ok(); ++i) {
        std::string key = reader.ReadString();
        std::optional<Requests::Request> request = ReadRequest(reader);
        if (!request) return std::nullopt;
        snapshot.localCache.emplace_back(std::move(key), std::move(*request));
    }

    const std::uint32_t answers = reader.ReadCount(kMinEntrySize);
    for (std::uint32_t i = 0; i < answers && reader.Ok(); ++i) {
        std::string key = reader.ReadString();
        // The answer gets its link to the cache on creation, since the bytes hold only its
        // content.
        auto handler = std::make_shared<ResponseObjectHandler>(cache);
        if (!handler->ReadBinary(reader)) return std::nullopt;
        snapshot.cacheRequests.emplace_back(std::move(key), std::move(handler));
    }

    const std::uint32_t documents = reader.ReadCount(kMinEntrySize);
    for (std::uint32_t i = 0; i < documents && reader.Ok(); ++i) {
        std::string id = reader.ReadString();
        const std::string_view typeName = reader.ReadStringView();
        // Checked before the factory is asked, so a name that could not be read is treated as
        // damage and not as an unknown type.
        if (!reader.Ok()) return std::nullopt;
        std::shared_ptr<Requests::ServerObjectBase> document = ServerObjectFactory::CreateShared(typeName);
        if (!document) {  // a type this build does not know
            // No length is stored for the value, so it must be walked to find where the next entry
            // begins.
            if (!IO::SkipJsonValue(reader)) return std::nullopt;
            continue;
        }
        const std::size_t start = reader.Position();
        if (!IO::SkipJsonValue(reader)) return std::nullopt;
        // The document receives the shared buffer and its own range in it: a value that starts at
        // 200 and ends at 260 is passed as start 200, length 60. Sharing the pointer keeps the
        // buffer alive for as long as a document still needs it.
        document->ParseEncodedResponse({bytes, start, reader.Position() - start});
        snapshot.cacheObjects.emplace_back(std::move(id), std::move(document));
    }

    // Bytes left over after the last document mean that counts and content disagree, so nothing of
    // the snapshot is used.
    if (!reader.AtEnd()) return std::nullopt;
    return snapshot;
}

}  // namespace ZBServer::Server
