// One frame tick of a world holding 1,000 objects, each with one trivial per-frame
// component. Goal: at most 50 us per tick in the release build.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/world/World.h"

namespace {

class Counter : public Engine::Component {
public:
    void Update() override { ++m_frames; }
    long Frames() const { return m_frames; }

private:
    long m_frames = 0;
};

void BM_WorldTick(benchmark::State& state) {
    const auto objectCount = static_cast<int>(state.range(0));
    Engine::World world;
    std::vector<Counter*> counters;
    for (int i = 0; i < objectCount; ++i) {
        counters.push_back(&world.CreateGameObject("Object " + std::to_string(i)).AddComponent<Counter>());
    }
    world.Tick(1.0 / 60.0);  // pending starts out of the way
    for (auto _ : state) {
        world.Tick(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(counters.back()->Frames());
    state.SetItemsProcessed(state.iterations() * objectCount);
}
BENCHMARK(BM_WorldTick)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
