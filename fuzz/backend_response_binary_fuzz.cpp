// A stored answer's binary form, as read back with the cache, then used.

#include <cstddef>
#include <cstdint>

#include "backend/response/ResponseObjectHandler.h"
#include "fuzz/BackendFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::InitialiseOnce();
    FuzzSupport::QuietCacheHost host;
    auto cache = FuzzSupport::MakeCache(host);
    ZBServer::IO::BinaryReader reader(std::span(data, size));
    ZBServer::Server::ResponseObjectHandler handler(*cache);
    // The handler starts with only a cache and gets its contents from the bytes; input it refuses
    // ends here.
    if (!handler.ReadBinary(reader)) return 0;
    handler.HandlePostDeserialize(*cache);
    // Asks for one index before the first hit and one after the last: with one hit, -1, 0 and 1.
    for (int i = -1; i <= handler.GetNumHits(); ++i) handler.GetHitFromIndex(i);
    handler.GetObjectId();
    handler.RemoveDeletedHits();
    ZBServer::IO::BinaryWriter writer;
    handler.WriteBinary(writer);
    return 0;
}
