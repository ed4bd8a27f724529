// Backend answer bytes -> envelope -> answer -> documents through the response
// handler, then every way a caller reads them back.

#include <cstddef>
#include <cstdint>

#include "backend/response/ResponseObjectHandler.h"
#include "engine/json/JsonText.h"
#include "fuzz/BackendFuzzSupport.h"

namespace {

using Engine::Json::Object;
using Engine::Json::Value;

// Used for the outer text and for the text nested under "response", so both are read by the same
// number rule.
const Engine::Json::ReadOptions kBackendText{Engine::Json::FloatMarker::DotOrLowerE};

void Exercise(const Object& resources) {
    FuzzSupport::QuietCacheHost host;
    auto cache = FuzzSupport::MakeCache(host);
    ZBServer::Server::ResponseObjectHandler handler(resources, *cache);
    // Runs one step past both ends: with two hits the indexes are -1, 0, 1 and 2, and an empty
    // answer is still asked for -1 and 0. The flag is true for even indexes, so both forms of the
    // table get built.
    for (int i = -1; i <= handler.GetNumHits(); ++i) {
        if (auto hit = handler.GetHitFromIndex(i)) hit->GenerateHashTable(i % 2 == 0);
    }
    for (const std::string& id : handler.HelperObjectIDs()) {
        if (auto helper = handler.GetHelperObject(id)) helper->GenerateHashTable(false);
    }
    handler.RemoveDeletedHits();
    handler.SearchCache(ZBServer::Requests::CacheSearchCriteria{}, {ZBServer::Requests::CacheSearchCriteria{}});
    handler.PrepareForSerialize();
    ZBServer::IO::BinaryWriter writer;
    handler.WriteBinary(writer);
    Engine::Json::Write(handler.GenerateHashTable());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::InitialiseOnce();
    const std::optional<Value> body = Engine::Json::Read(FuzzSupport::AsText(data, size), kBackendText);
    const Object* envelope = body ? body->AsObject() : nullptr;
    if (!envelope) return 0;
    // The envelope carries the real answer as JSON text under "response"; a bare
    // answer is taken as it is.
    std::optional<Value> inner;
    // Points into body or, once "response" held text, into inner. Both live until the function
    // returns, so the pointer stays valid through Exercise. Nested text that is no JSON object
    // makes it null and ends the input.
    const Object* answer = envelope;
    if (const Value* response = envelope->Find("response"); response && response->AsString()) {
        inner = Engine::Json::Read(*response->AsString(), kBackendText);
        answer = inner ? inner->AsObject() : nullptr;
    }
    if (!answer) return 0;
    const Value* resources = answer->Find("resources");
    // An answer without a "resources" object is passed on whole, as with the created.json seed,
    // whose fields stand at the top level.
    Exercise(resources && resources->AsObject() ? *resources->AsObject() : *answer);
    return 0;
}
