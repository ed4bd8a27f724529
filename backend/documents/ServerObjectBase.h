#pragma once
// The base of every object the backend sends or receives: its fields are bound to
// JSON keys once per concrete type (see ServerObjectMappings), and parsing,
// serialising and copying all go through those bindings.
//
// A subclass binds its fields in AddMappings, after its base's:
//
//     void AddMappings() override {
//         ServerObjectDocument::AddMappings();
//         AddMapping("country", &Player::country);
//         AddMapping("acquisition", &Player::acquisition);
//     }
//
// The bindings of a type are built the first time one of its instances is parsed
// or serialised (or when the type is registered with the factory), and nested
// types are registered with the type that holds them. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "backend/documents/FieldTypes.h"
#include "engine/json/JsonValue.h"

namespace ZBServer::IO {
class BinaryWriter;
}

namespace ZBServer::Server {
struct QueueItem;
class FieldBinding;
class TypeMappings;
namespace Binding {
template <typename Owner, typename T>
std::shared_ptr<const FieldBinding> MakeMemberBinding(T Owner::*member);
}
}  // namespace ZBServer::Server

namespace ZBServer::Requests {

// Response data still in the cache file's binary JSON form: a slice of a snapshot
// buffer that the documents read from it share.
struct EncodedResponse {
    std::shared_ptr<const std::vector<std::uint8_t>> buffer;
    std::size_t offset = 0;
    std::size_t size = 0;

    std::span<const std::uint8_t> Bytes() const {
        return buffer ? std::span<const std::uint8_t>(*buffer).subspan(offset, size) : std::span<const std::uint8_t>();
    }
};

class ServerObjectBase {
public:
    ServerObjectBase() = default;
    virtual ~ServerObjectBase() = default;
    ServerObjectBase(const ServerObjectBase&) = delete;
    ServerObjectBase& operator=(const ServerObjectBase&) = delete;

    // Virtual operations, in slot order.
    // Whether this instance should replace `cacheData` in the cache. Base: always.
    virtual bool IsNewer(const ServerObjectBase* cacheData) const;
    virtual void Initialise(const std::string& objectID);

protected:
    virtual void AddMappings() = 0;

public:
    // Parses only what must be known before the full parse (documents: the header).
    virtual void ParseResponePartial(const Engine::Json::Object& responseData, bool initEmptyArrays);
    // The keys ParseResponePartial reads.
    virtual std::span<const std::string_view> PartialKeys() const;
    // Null for plain records; the id for documents.
    virtual std::optional<std::string> GetObjectID() const;
    // Ids of cached documents this one needs alongside it; none by default.
    virtual std::optional<std::vector<std::string>> GetCacheDependecies();

    // Keeps `responseData`; with `populateNow` parses every bound key at once,
    // otherwise only the partial parse runs and the rest waits for Populate. A new
    // parse over earlier data overwrites only the keys the new data carries.
    void ParseResponse(Engine::Json::Object responseData, bool populateNow);
    void Populate();
    bool IsPopulated() const { return m_populated; }
    // Null while the data is still encoded (see ParseEncodedResponse).
    const Engine::Json::Object* ResponseData() const { return m_responseData ? &*m_responseData : nullptr; }

    // For data read from a cache file: the data stays encoded, and even the partial
    // parse waits, until first needed (EnsurePartial, DecodeEncodedResponse, Populate).
    // Only for an instance that holds no data yet.
    void ParseEncodedResponse(EncodedResponse encoded);
    bool HasEncodedResponse() const { return m_encoded.buffer != nullptr; }
    // Runs the partial parse still waiting, if any (reading only the PartialKeys).
    void EnsurePartial();
    // Decodes the data kept encoded; true when there was none or it decoded. Damaged
    // data is dropped, so it fails only once, and the instance keeps its partial parse.
    bool DecodeEncodedResponse();

    // The instance as a JSON object: every bound key, or only the uploadable ones.
    Engine::Json::Object GenerateHashTable(bool onlyUploadableFields);
    // GenerateHashTable(false) in the binary JSON form, written straight from the
    // fields; data still encoded and never populated is written as it was read.
    void WriteBinary(IO::BinaryWriter& writer);
    // Copies `serverObject` into this instance through its JSON form, keeping empty arrays.
    void Clone(ServerObjectBase& serverObject);

    void SetWriteToDisk() { m_writeToDisk = true; }
    bool ShouldWriteToDisk() const { return m_writeToDisk; }

    const std::shared_ptr<Server::QueueItem>& QueueItemDependancy() const { return m_dependantQueueItem; }
    void SetQueueItemDependancy(std::shared_ptr<Server::QueueItem> item) { m_dependantQueueItem = std::move(item); }

    // Parses `data` fully and marks the instance populated without keeping the data:
    // how nested records, array elements and dictionary entries are filled.
    void ParseAsNested(const Engine::Json::Object& data, bool initEmptyArrays);

    // The bindings of this instance's concrete type, built on first use.
    const Server::TypeMappings& Mappings();

    // A strict reading of `data` against this type's bindings: the first bound key
    // whose value a parse would drop (a wrong kind, an unconvertible text, a
    // non-object for a record), as a path such as "ratingsSettings.enabled" or
    // "pushNotificationInfos[0].title"; nothing when every value would be taken.
    // Parsing itself stays lenient; documents that must not be half-read ask this
    // first.
    std::optional<std::string> FindRejectedKey(const Engine::Json::Object& data);
    // True for documents an answer must give whole or not at all: one whose data a
    // strict reading refuses is not taken (nor cached) and the copy already held stays.
    virtual bool ParsesStrictly() const { return false; }

protected:
    // Binds `member` to `key` for the concrete type; the first binding of a key wins.
    template <typename Owner, typename T>
    void AddMapping(std::string key, T Owner::*member, bool uploadable = false) {
        static_assert(std::is_base_of_v<ServerObjectBase, Owner>, "only fields of server objects can be bound");
        AddBinding(std::move(key), Server::Binding::MakeMemberBinding(member), uploadable);
    }

    void ParseResponseInternal(const Engine::Json::Object& responseData, bool initEmptyArrays);
    // Parses only the given bound keys.
    void ParseKeys(const Engine::Json::Object& responseData, std::span<const std::string_view> keys,
                   bool initEmptyArrays);

private:
    void AddBinding(std::string key, std::shared_ptr<const Server::FieldBinding> binding, bool uploadable);

    std::optional<Engine::Json::Object> m_responseData;
    EncodedResponse m_encoded;
    bool m_partialPending = false;
    std::shared_ptr<Server::QueueItem> m_dependantQueueItem;
    bool m_populated = false;
    bool m_writeToDisk = false;
    // This instance's entry in the registry (entries never move nor leave), kept so
    // each write or parse does not hash the type's name again.
    const Server::TypeMappings* m_mappings = nullptr;
};

}  // namespace ZBServer::Requests

#include "backend/documents/FieldBinding.h"
