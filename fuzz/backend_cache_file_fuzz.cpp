// Cache file bytes -> length and gzip layout -> snapshot -> documents, answers and
// saved requests, as the cache reads a file from the data folder. The first byte
// picks whether the rest is a whole file or an already inflated snapshot, so the
// decoder is reached without a valid gzip stream too.

#include <cstddef>
#include <cstdint>

#include "backend/cache/CacheFiles.h"
#include "backend/cache/CacheSnapshot.h"
#include "backend/response/ResponseObjectHandler.h"
#include "fuzz/BackendFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::InitialiseOnce();
    if (size == 0) return 0;
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    std::optional<std::vector<std::uint8_t>> encoded;
    if (data[0] & 1) {
        std::string error;
        encoded = ZBServer::Server::CacheFiles::Unpack(bytes, error);
    } else {
        encoded = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }
    if (!encoded) return 0;
    FuzzSupport::QuietCacheHost host;
    auto cache = FuzzSupport::MakeCache(host);
    std::optional<ZBServer::Server::CacheSerializer> snapshot = ZBServer::Server::DecodeSnapshot(*encoded, *cache);
    if (!snapshot) return 0;
    for (auto& [id, document] : snapshot->cacheObjects) {
        document->SetWriteToDisk();
        cache->SetObject(id, document);
    }
    // Documents are decoded when first used; a damaged one is dropped then.
    for (const auto& [id, document] : snapshot->cacheObjects) {
        if (const auto item = cache->GetObject(id)) item->objectData->Populate();
    }
    for (auto& [key, handler] : snapshot->cacheRequests) {
        handler->HandlePostDeserialize(*cache);
        for (int i = 0; i < handler->GetNumHits(); ++i) handler->GetHitFromIndex(i);
    }
    // Everything read must encode again.
    ZBServer::Server::EncodeSnapshot(*snapshot);
    return 0;
}
