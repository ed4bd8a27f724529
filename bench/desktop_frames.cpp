// Frames of a running stage drawn per second at 720 x 1280 by the desktop backend,
// offscreen (SDL's offscreen driver and software renderer, one core): the road, gate
// pairs, items, trees and the runner seen from the runner's camera, the question box
// and the morality bar over them, the world ticked at 1/60 s. Each iteration is one
// frame: move the runner, tick, draw, present. Goal: at least 60 frames per second in
// the release build (run it pinned to one core: taskset -c 0).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/desktop/DesktopBackend.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "tests/desktop/SampleStage.h"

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

}  // namespace
BENCHMARK_MAIN();
