// A whole life played headless at full speed: the shipped game from its first scene,
// the start-up done, the autoplay bot steering for the good gates and items through
// the touch input, frames of 1/60 s, from the start screen through the five stages
// and their level-complete screens to the end of the heaven sequence. Each iteration
// starts on a fresh data folder; the start-up and the quit are not timed.
//
// Counters: game_seconds (simulated play per life) and times_real_time (simulated
// seconds per wall-clock second).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/client/AutoplayBot.h"
#include "app/client/GameHost.h"
#include "app/client/PlayReport.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// A life the bot cannot finish in this many frames has gone wrong.
constexpr int kMaxFrames = 60 * 60 * 10;

std::filesystem::path FreshDataFolder(int run) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("lifepath-bench-life-" + std::to_string(::getpid()) + "-" + std::to_string(run));
    std::filesystem::remove_all(folder);
    return folder;
}

void BM_WholeLifeHeadless(benchmark::State& state, const char* strategy) {
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    LifepathApp::Options options;
    options.headless = true;
    options.contentDir = std::filesystem::path(LIFEPATH_CONTENT_DIR);
    options.seed = 7;
    std::FILE* discard = std::fopen("/dev/null", "w");
    int run = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        options.dataDir = FreshDataFolder(run++);
        std::string error;
        std::unique_ptr<LifepathApp::GameHost> host = LifepathApp::GameHost::Start(options, error);
        if (!host) {
            state.SkipWithError(error.c_str());
            break;
        }
        Engine::World& world = host->World();
        LifepathApp::PlayReport report(discard);
        LifepathApp::AutoplayBot bot(LifepathApp::MakeAutoplayStrategy(strategy, options.seed));
        state.ResumeTiming();

        frames = 0;
        while (report.LivesFinished() == 0 && frames < kMaxFrames) {
            bot.BeforeFrame(world);
            world.Tick(kFrameSeconds);
            ++frames;
        }

        state.PauseTiming();
        if (report.LivesFinished() == 0) state.SkipWithError("the life did not end");
        world.Quit();
        host.reset();
        std::filesystem::remove_all(*options.dataDir);
        state.ResumeTiming();
    }
    std::fclose(discard);
    const double gameSeconds = frames * kFrameSeconds;
    state.counters["game_seconds"] = gameSeconds;
    state.counters["times_real_time"] =
        benchmark::Counter(gameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK_CAPTURE(BM_WholeLifeHeadless, good, "good")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeLifeHeadless, hold, "hold")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
