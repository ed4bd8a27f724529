#pragma once
// The snapshot the cache writes to disk and reads back, and its byte encoding:
//
//   "ZBSC" magic, u32 format version
//   u32 n, then n saved requests      (key "saved_request_<i>", request)
//   u32 n, then n stored answers      (queue key, answer in its binary form)
//   u32 n, then n documents           (object id, factory type name, JSON form)
//
// Integers are little-endian, texts are a u32 length and bytes, JSON values use the
// tagged binary form of JsonBinary.h. Decoding checks every length against what is
// left and rejects the whole snapshot on any inconsistency; documents of a type that
// is not registered are skipped. A document's JSON is only walked to find its end: it
// stays encoded in the snapshot buffer until the document is first used, and damage
// only a full decode finds (a float that is not finite, a value that is not an
// object) drops that document alone, then (see ServerCache::GetObject).

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "backend/documents/ServerObjectBase.h"
#include "backend/io/BinaryStream.h"
#include "backend/requests/Request.h"

namespace ZBServer::Server {

class ResponseObjectHandler;
class ServerCache;

struct CacheSerializer {
    // Documents marked for disk whose type is registered, by object id.
    std::vector<std::pair<std::string, std::shared_ptr<Requests::ServerObjectBase>>> cacheObjects;
    // Stored answers marked for disk, by queue key.
    std::vector<std::pair<std::string, std::shared_ptr<ResponseObjectHandler>>> cacheRequests;
    // Requests to send again after a restart, by "saved_request_" + n.
    std::vector<std::pair<std::string, Requests::Request>> localCache;
};

// Serialises every document (populating it first, unless it is still encoded as it
// was read); main thread. `sizeHint`: about how many bytes to expect.
std::vector<std::uint8_t> EncodeSnapshot(const CacheSerializer& snapshot, std::size_t sizeHint = 0);
// Nothing for malformed bytes. Documents come back still encoded, sharing `bytes`; answers come back linked to `cache`
// but still need HandlePostDeserialize.
std::optional<CacheSerializer> DecodeSnapshot(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                              ServerCache& cache);
// The same over a copy of `bytes`.
std::optional<CacheSerializer> DecodeSnapshot(std::span<const std::uint8_t> bytes, ServerCache& cache);

// One request in the snapshot's encoding (also used on its own by tests and tools).
// The request's signature is not written: it is remade, identically, when the call
// is signed again.
void WriteRequest(IO::BinaryWriter& writer, const Requests::Request& request);
std::optional<Requests::Request> ReadRequest(IO::BinaryReader& reader);

}  // namespace ZBServer::Server
