// The cache's JSON forms, as a start-up reads them: the JSON cache a former version
// left in the data folder (or the one packaged with the game), with its documents,
// saved requests and answers, and a packaged diff applied over it. The first byte
// picks what the rest is: the JSON cache itself, or a diff over the seeds' cache.

#include <cstddef>
#include <cstdint>
#include <string>

#include "backend/cache/ServerCache.h"
#include "fuzz/BackendFuzzSupport.h"

namespace {

using ZBServer::Server::ServerCache;

constexpr std::string_view kBaseCache = R"({"cached_objects": {
  "p1": {"object_type": "player", "object_id": "p1", "updated_on": 5, "country": "DE"},
  "l1": {"object_type": "palvern_level", "object_id": "l1", "client_id": "Stage_A", "minigame_ids": ["a"]}},
 "cached_queue": {"q": {"method": "PUT", "endpoint": "users", "uri_object": "p1",
                        "request_data": {"args": {"country": "FR"}, "time": 1}}},
 "cached_requests": {"key": {"hits": {}, "order": ["p1"]}}})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::InitialiseOnce();
    if (size == 0) return 0;
    const bool isDiff = (data[0] & 1) != 0;
    const std::string rest(FuzzSupport::AsText(data + 1, size - 1));

    FuzzSupport::QuietCacheHost host;
    ZBServer::Server::ServerCacheSettings settings;
    settings.dataFolder = std::filesystem::temp_directory_path() / "lifepath-fuzz-unused";
    settings.deviceClock = [] { return std::int64_t{1'700'000'000'000}; };
    settings.loadResource = [&](std::string_view path) -> std::optional<std::string> {
        if (path == ServerCache::PACKAGED_JSON_CACHE) return isDiff ? std::string(kBaseCache) : rest;
        if (isDiff && path == std::string(ServerCache::DIFF_FOLDER) + "2") return rest;
        return std::nullopt;
    };
    ServerCache cache(host, std::move(settings));
    cache.LoadCache();
    if (isDiff) cache.LoadAndApplyDiff("2");
    for (const std::string id : {"p1", "l1", "x"}) {
        if (auto item = cache.GetObject(id)) item->objectData->GenerateHashTable(false);
    }
    return 0;
}
