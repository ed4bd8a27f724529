// Writing and reading the server cache with 1,000 player documents, next to zlib's
// own cost of compressing and inflating the same snapshot bytes.
// Goals: each at most 20 ms; a read within 3x inflating, a write within 2x gzip.
// Figures are CPU time of the benchmark thread: a write's file work (write, fsync,
// renames) counts with its system time, not with the wait for the disk, which the
// peer does not do at all. A read counts the cache's construction and destruction;
// the peers reuse one output buffer.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <filesystem>
#include <memory>

#include "backend/cache/CacheFiles.h"
#include "backend/cache/ServerCache.h"
#include "backend/documents/BuiltInServerObjects.h"
#include "backend/documents/types/Player.h"
#include "engine/json/JsonText.h"

namespace {

using ZBServer::Server::ServerCache;

// Gives the cache fixed answers and no saved requests, so runs work on the same data and need no
// server.
class BenchHost : public ZBServer::Server::ServerCacheHost {
public:
    // Also the base of "updated_on" in FilledCache: player 0 was updated at this very time, player
    // 999 999 ms after it.
    std::int64_t GetServerAdjustedEpochTimeMills() const override { return 1'700'000'000'000; }
    std::int64_t GetUTCOffset() const override { return 0; }
    bool GetRequestsFrozen() const override { return false; }
    std::vector<ZBServer::Requests::Request> GetRequestsToSave() const override { return {}; }
    void QueueSavedRequest(ZBServer::Requests::Request) override {}
    std::string GetVendorID() const override { return "bench"; }
    std::string GetPlayerID() const override { return "bench"; }
};

// The folder name is fixed, so only one of these may exist at a time: a second would delete the
// first one's files. Caches receive the host by reference, so the benchmarks declare this object
// before their cache, which is then destroyed first.
struct CacheOnDisk {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "lifepath-bench-cache";
    BenchHost host;

    // A run that was cut short leaves its folder behind, so old files go before anything is
    // written. The object types are registered here, ahead of any cache made through this struct.
    CacheOnDisk() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ZBServer::Server::RegisterBuiltInServerObjects();
    }
    CacheOnDisk(const CacheOnDisk&) = delete;
    CacheOnDisk& operator=(const CacheOnDisk&) = delete;
    ~CacheOnDisk() { std::filesystem::remove_all(folder); }

    // Each call gives a new cache over the same folder, which is how the read benchmarks see what
    // an earlier cache wrote.
    std::unique_ptr<ServerCache> MakeCache() {
        ZBServer::Server::ServerCacheSettings settings;
        settings.dataFolder = folder;
        return std::make_unique<ServerCache>(host, std::move(settings));
    }

    // 1,000 players as the backend sends them, parsed and marked for the cache file.
    std::unique_ptr<ServerCache> FilledCache() {
        auto cache = MakeCache();
        for (int i = 0; i < 1000; ++i) {
            const std::string id = "player" + std::to_string(i);
            // The id, update time, token and adjust id change with i, so the compressor does not
            // see a thousand equal documents. For i = 2 they are "player2", 1700000000002,
            // "tok15838" and "adj2".
            const std::string text = R"({"object_id": ")" + id +
                                     R"(", "object_type": "player", "created_on": 1690000000000,
                "updated_on": )" + std::to_string(1700000000000 + i) +
                                     R"(, "deleted_on": 0, "country": "DE",
                "push_notification_token": "tok)" +
                                     std::to_string(i * 7919) + R"(", "status": "active",
                "last_active": 1700000000000, "player_type": "regular_player", "record_analytics": true,
                "advertising_id": "A1B2C3D4E5F60718293A4B5C6D7E8F90", "vendor_id": "0F1E2D3C4B5A69788796A5B4C3D2E1F0",
                "pristine_player": false, "facebook_business_token": "", "adjust_id": "adj)" +
                                     std::to_string(i) + R"(",
                "acquisition": [{"status": "organic", "source": "store", "source_hash": "s1", "campaign": "launch",
                                 "campaign_hash": "c1"}]})";
            auto player = std::make_shared<ZBServer::Requests::Player>();
            // The parsed JSON is a temporary that lives until the end of this statement, long
            // enough for ParseResponse to read it. Its results are used unchecked, so the text
            // above must stay valid JSON with an object at the top.
            player->ParseResponse(*Engine::Json::Read(text, {Engine::Json::FloatMarker::DotOrLowerE})->AsObject(),
                                  true);
            player->SetWriteToDisk();
            cache->SetObject(id, player);
        }
        return cache;
    }

    // Writes a filled cache and reads the newest file back through CacheFiles, so the zlib peers
    // work on the bytes the cache really produces and not on a made-up sample.
    std::vector<std::uint8_t> EncodedSnapshot() {
        auto cache = FilledCache();
        cache->WriteOutSerializeCache(false);
        std::string error;
        return *ZBServer::Server::CacheFiles(folder).ReadCompressed(ZBServer::Server::CacheFiles::NEWEST, error);
    }
};

void BM_CacheWrite1000(benchmark::State& state) {
    CacheOnDisk disk;
    // Filled before the loop, so building and parsing the thousand documents is not timed.
    auto cache = disk.FilledCache();
    for (auto _ : state) benchmark::DoNotOptimize(cache->WriteOutSerializeCache(false));
}
BENCHMARK(BM_CacheWrite1000)->Unit(benchmark::kMillisecond);

void BM_CacheRead1000(benchmark::State& state) {
    CacheOnDisk disk;
    // The writing cache is a temporary, gone at the end of this statement; the loop can find the
    // players only through the files.
    disk.FilledCache()->WriteOutSerializeCache(false);
    for (auto _ : state) {
        auto cache = disk.MakeCache();
        cache->LoadCache();
        benchmark::DoNotOptimize(cache->NumObjects());
    }
}
BENCHMARK(BM_CacheRead1000)->Unit(benchmark::kMillisecond);

// Reading and then using every document, which parses each one fully.
void BM_CacheReadAndPopulate1000(benchmark::State& state) {
    CacheOnDisk disk;
    disk.FilledCache()->WriteOutSerializeCache(false);
    for (auto _ : state) {
        auto cache = disk.MakeCache();
        cache->LoadCache();
        // The ids must match those FilledCache makes, as the result of each lookup is used
        // unchecked. The gap between this benchmark and BM_CacheRead1000 is the cost of looking up
        // and populating the documents.
        for (int i = 0; i < 1000; ++i) cache->GetObject("player" + std::to_string(i))->objectData->Populate();
        benchmark::DoNotOptimize(cache->NumObjects());
    }
}
BENCHMARK(BM_CacheReadAndPopulate1000)->Unit(benchmark::kMillisecond);

void BM_ZlibGzipSameBytes(benchmark::State& state) {
    CacheOnDisk disk;
    const std::vector<std::uint8_t> encoded = disk.EncodedSnapshot();
    // Reports the size before compression, so the times can be read as a rate per byte.
    state.counters["snapshot_bytes"] = static_cast<double>(encoded.size());
    // compressBound reckons with the zlib wrapper, while gzip's header and trailer take more room;
    // the extra 64 bytes cover that, so one deflate call can finish the stream.
    std::vector<std::uint8_t> out(compressBound(static_cast<uLong>(encoded.size())) + 64);
    for (auto _ : state) {
        z_stream stream{};
        // 15 is the largest window, 32 KiB, and adding 16 asks for a gzip wrapper instead of a
        // zlib one. The stream is set up and freed inside the loop, so that cost is part of the
        // figure.
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        stream.next_in = encoded.data();
        stream.avail_in = static_cast<uInt>(encoded.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, Z_FINISH);
        deflateEnd(&stream);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ZlibGzipSameBytes)->Unit(benchmark::kMillisecond);

void BM_ZlibInflateSameBytes(benchmark::State& state) {
    CacheOnDisk disk;
    const std::vector<std::uint8_t> encoded = disk.EncodedSnapshot();
    // Packed once outside the loop, so only inflating is timed.
    const auto file = ZBServer::Server::CacheFiles::Pack(encoded);
    // Inflating gives back exactly the encoded bytes, so their size is all the room needed.
    std::vector<std::uint8_t> out(encoded.size());
    for (auto _ : state) {
        z_stream stream{};
        inflateInit2(&stream, 15 + 16);
        // The gzip stream starts after the first four bytes of the packed file; the input length
        // is shortened by the same four.
        stream.next_in = file->data() + 4;
        stream.avail_in = static_cast<uInt>(file->size() - 4);
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        inflate(&stream, Z_FINISH);
        inflateEnd(&stream);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ZlibInflateSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
