// Frames of a running stage drawn per second at 720 x 1280 by the desktop backend,
// offscreen (SDL's offscreen driver and software renderer, one core), the world ticked
// at 1/60 s. Each iteration is one frame: tick, draw, present.
//   DesktopStageFrame    the sample stage of the drawing tests: the road, gate pairs,
//                        items, trees and the runner, the question box and the bar
//   ShippedStageFrame    the game itself from its first scene, the autoplay bot
//                        running the first stage for the good gates and items
//   CountedShippedFrames the same, always its first 60 frames (for callgrind)
// "triangles" counts those handed to the rasteriser (after culling, clipping and
// leaving out the ones that would fill no pixel).
// Goals (bench/goals.tsv): the sample stage at least 60 frames per second, the shipped
// stage at least 150, in the release build (run it pinned to one core: taskset -c 3).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/client/AutoplayBot.h"
#include "app/client/GameHost.h"
#include "engine/desktop/DesktopBackend.h"
#include "engine/desktop/DesktopFrontend.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "tests/engine/desktop/SampleStage.h"

namespace {

void BM_DesktopStageFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    TestSupport::RegisterSampleTypes();
    Engine::Desktop::BackendSettings settings;
    settings.offscreen = true;
    settings.sound = false;
    const std::unique_ptr<Engine::Desktop::DesktopBackend> backend = Engine::Desktop::DesktopBackend::Open(settings);
    if (!backend) {
        state.SkipWithError("the offscreen backend did not open");
        return;
    }
    Engine::World world;
    backend->Attach(world);
    TestSupport::SampleStage stage = TestSupport::BuildSampleStage(world);
    world.Tick(1.0 / 60.0);

    float time = 0.0f;
    std::size_t triangles = 0;
    for (auto _ : state) {
        time += 1.0f / 60.0f;
        TestSupport::AdvanceSampleStage(stage, 8.0f / 60.0f, time);
        world.Tick(1.0 / 60.0);
        backend->Draw(world);
        backend->Present();
        triangles += backend->LastTriangleCount();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = static_cast<double>(triangles) /
                                  static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_DesktopStageFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_ShippedStageFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("lifepath-bench-frames-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    LifepathApp::Options options;
    options.headless = true;
    options.contentDir = std::filesystem::path(LIFEPATH_CONTENT_DIR);
    options.dataDir = data;
    options.screenshot = data / "unused.png";  // asks for the offscreen picture
    std::string error;
    std::unique_ptr<LifepathApp::GameHost> host =
        LifepathApp::GameHost::Start(options, error, &Engine::Desktop::OpenFrontend);
    if (!host || !host->Frontend()) {
        state.SkipWithError(error.empty() ? "the offscreen backend did not open" : error.c_str());
        return;
    }
    Engine::World& world = host->World();
    Engine::Desktop::DesktopBackend& backend =
        dynamic_cast<Engine::Desktop::DesktopFrontend&>(*host->Frontend()).Backend();
    LifepathApp::AutoplayBot bot(LifepathApp::MakeAutoplayStrategy("good"));
    const auto frame = [&] {
        bot.BeforeFrame(world);
        world.Tick(1.0 / 60.0);
    };
    for (int i = 0; i < 420; ++i) frame();  // start-up, start screen, into the run

    std::size_t triangles = 0;
    for (auto _ : state) {
        frame();
        backend.Draw(world);
        backend.Present();
        triangles += backend.LastTriangleCount();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = static_cast<double>(triangles) /
                                  static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    world.Quit();
    host.reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_ShippedStageFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
// The same 60 frames every run, whatever the machine's speed: scripts/bench counts
// their instructions under callgrind.
BENCHMARK(BM_ShippedStageFrame)->Name("BM_CountedShippedFrames")->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
BENCHMARK_MAIN();
