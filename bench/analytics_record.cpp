// Cost on the frame thread of recording one named event (through the handler to the
// backend, social SDK and attribution providers) and one structured record (stamped
// and handed to the stream provider). Disk writes happen on the pipelines' workers;
// what is measured is the frame thread's share. Goals: 2 us and 5 us.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "core/analytics/schemas/AnalyticsSchemas.h"
#include "engine/log/Log.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/analytics/AnalyticsManager.h"

namespace {

constexpr int kIterations = 50000;

// A fresh folder for the pages, removed afterwards.
struct Folder {
    Folder() {
        path = std::filesystem::temp_directory_path() /
               ("lifepath_bench_analytics_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::filesystem::path path;
};

ZBAnalytics::AnalyticsEnvironment Environment(const std::filesystem::path& folder) {
    ZBAnalytics::AnalyticsEnvironment environment;
    environment.dataFolder = folder;
    environment.postToMainThread = [](std::function<void()>) {};  // uploads never finish: nothing leaves
    environment.cumulativeSessionTime = [] { return std::int64_t{12}; };
    environment.canTrack = [] { return true; };
    environment.vendorId = [] { return std::string("0123456789ABCDEF0123456789ABCDEF"); };
    environment.installId = [] { return std::string("install"); };
    environment.playerId = [] { return std::string("player"); };
    return environment;
}

void BM_NamedEvent(benchmark::State& state) {
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Info);
    Folder folder;
    ZBAnalytics::AnalyticsHandler handler(Environment(folder.path), nullptr, {},
                                          [](const Engine::Json::Array&, std::function<void(bool)>) {});
    handler.Initialize("");  // no player: nothing is uploaded, every event goes to disk
    const Engine::Json::Value level(3);
    for (auto _ : state) handler.SendEvent("stage_complete", "level", level);
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Debug);
}
BENCHMARK(BM_NamedEvent)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);

void BM_StructuredRecord(benchmark::State& state) {
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Info);
    Folder folder;
    ZBAnalytics::AnalyticsManager manager(
        Environment(folder.path),
        [] {
            return std::optional<ZBAnalytics::FirehoseProvider::Config>({1000000, "https://stream.invalid/r"});
        },
        [](const Engine::Json::Array&, std::function<void(bool)>) {});
    manager.Initialize("player");
    for (auto _ : state) manager.AddInstantEvent(ZBAnalytics::GameItemSchema("hat", 1, "shop"));
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Debug);
}
BENCHMARK(BM_StructuredRecord)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
