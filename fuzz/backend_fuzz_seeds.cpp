// Writes starting inputs for the backend fuzz targets into <folder>/<target>/, made
// with the real encoders so the fuzzers begin from well-formed bytes.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "backend/cache/CacheFiles.h"
#include "backend/cache/CacheSnapshot.h"
#include "backend/documents/types/Player.h"
#include "backend/response/ResponseObjectHandler.h"
#include "engine/json/JsonText.h"
#include "fuzz/BackendFuzzSupport.h"

namespace {

// The order names p1 twice, so a repeated hit is among the seeds. The ids p1, l1 and b must match
// the list main looks up in the cache, or no snapshot is written.
const char* const kAnswer = R"({"status": {"code": 200, "message": "OK"}, "time": 1700000000000, "resources": {
  "hits": {"p1": {"object_type": "player", "object_id": "p1", "updated_on": 5, "country": "DE",
                  "acquisition": [{"status": "organic"}]},
           "l1": {"object_type": "palvern_level", "object_id": "l1", "client_id": "Stage_A", "minigame_ids": ["a", "b"]}},
  "order": ["p1", "l1", "p1"],
  "helper_objects": {"b": {"object_type": "bank", "object_id": "b", "balances": {"coins": 5}}},
  "settings": {"abGroup": "x"}, "creation_key": "k", "extra_data": {"freeze_requests": true}}})";

// The folder is made first because an ofstream creates the file but not its missing parents.
void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Copies by range, so zero bytes inside the binary data are kept.
std::string AsString(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

}  // namespace

// Returns 2 for a wrong argument count, 1 when an expected object is not in the cache, and 0 once
// the seeds are written. Files written before a failure stay in the folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: backend_fuzz_seeds <corpus folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    FuzzSupport::InitialiseOnce();

    Write(folder / "backend_answer_fuzz" / "answer.json", kAnswer);
    Engine::Json::Object envelope;
    // Stored as text rather than as a nested object, so the target has to parse a second time to
    // reach the answer.
    envelope.Set("response", kAnswer);
    Write(folder / "backend_answer_fuzz" / "envelope.json", Engine::Json::Write(envelope));
    Write(folder / "backend_answer_fuzz" / "created.json",
          R"({"object_id": "p9", "p9": {"object_type": "player"}, "creation_key": "ck"})");

    FuzzSupport::QuietCacheHost host;
    auto cache = FuzzSupport::MakeCache(host);
    const auto answer = Engine::Json::Read(kAnswer, {Engine::Json::FloatMarker::DotOrLowerE});
    // Building the handler also puts the answer's objects into the cache, where the loop below
    // finds them. The dereferences are unchecked, so kAnswer must stay valid JSON with an object
    // under "resources".
    auto handler = std::make_shared<ZBServer::Server::ResponseObjectHandler>(
        *answer->AsObject()->Find("resources")->AsObject(), *cache);
    handler->PrepareForSerialize();

    ZBServer::IO::BinaryWriter binary;
    handler->WriteBinary(binary);
    Write(folder / "backend_response_binary_fuzz" / "answer.bin", AsString(binary.Take()));

    ZBServer::Server::CacheSerializer snapshot;
    snapshot.cacheRequests.emplace_back("key", handler);
    ZBServer::Requests::Request saved;
    saved.endpoint = "gdpr";
    saved.requestData.args.Set("consent_list", Engine::Json::Array{});
    snapshot.localCache.emplace_back("saved_request_0", saved);
    // The settings live beside the cached objects, not among them.
    for (const std::string id : {"p1", "l1", "b"}) {
        const auto object = cache->GetObject(id);
        if (!object) {
            std::cerr << "backend_fuzz_seeds: the answer left no \"" << id << "\" in the cache\n";
            return 1;
        }
        snapshot.cacheObjects.emplace_back(id, object->objectData);
    }
    const std::vector<std::uint8_t> encoded = ZBServer::Server::EncodeSnapshot(snapshot);
    // The target reads the first byte as a switch: an even one means a plain snapshot follows, an
    // odd one a packed file. The count constructor is needed here, since a string made from the
    // literal "\0" would be empty.
    Write(folder / "backend_cache_file_fuzz" / "snapshot.bin", std::string(1, '\0') + AsString(encoded));
    Write(folder / "backend_cache_file_fuzz" / "file.bin",
          std::string(1, '\1') + AsString(*ZBServer::Server::CacheFiles::Pack(encoded)));
    return 0;
}
