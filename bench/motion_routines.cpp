// One frame of 1,000 eased MoveTo blends running on the shared routine host, and the
// heap allocations that frame makes. Goals: at most 250 us per frame in the release
// build, and no allocation by a blend step (the allocs_per_frame counter stays 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "core/routines/CoroutineHelper.h"
#include "engine/world/World.h"
#include "toolkit/motion/CoroutineUtils.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counting replacements of the global allocation functions. GCC mistakes the free
// inside a replaced operator delete for a mismatched pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace {

void BM_MoveToFrame(benchmark::State& state) {
    const auto routineCount = static_cast<int>(state.range(0));
    Engine::World world;
    auto& host = *ZBCore::Utils::CoroutineHelper::Instance();
    std::vector<Engine::Transform*> movers;
    for (int i = 0; i < routineCount; ++i) {
        Engine::Transform& mover = world.CreateGameObject("Mover").GetTransform();
        movers.push_back(&mover);
        // Long enough never to end while measured.
        host.Run(ZBGameplay::CoroutineUtils::MoveTo(mover, Engine::Vector3{0.0f}, Engine::Vector3{1.0f}, 1.0e6f,
                                                    ZBGameplay::ZBEase::Type::OUT_BACK));
    }
    world.Tick(1.0 / 60.0);  // pending starts out of the way

    long allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations.load(std::memory_order_relaxed);
        world.Tick(1.0 / 60.0);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    benchmark::DoNotOptimize(movers.back()->Position());
    state.SetItemsProcessed(state.iterations() * routineCount);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MoveToFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
