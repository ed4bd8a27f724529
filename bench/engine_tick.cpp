// One frame tick of a world holding 1,000 objects, each with one trivial per-frame
// component, beside the floor for the same work: a plain loop of virtual Update calls
// on 1,000 heap objects. Goal: the tick within 2x of the floor (bench/goals.tsv); run
// with --benchmark_enable_random_interleaving=true so both see the same machine.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/peers/PlainBehaviour.h"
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

// The floor: what any engine pays for one virtual call per object.
void BM_VirtualCallFloor(benchmark::State& state) {
    const auto objectCount = static_cast<int>(state.range(0));
    const std::vector<std::unique_ptr<Bench::PlainBehaviour>> objects = Bench::MakePlainCounters(objectCount);
    for (auto _ : state) {
        for (const auto& object : objects) object->Update();
    }
    benchmark::DoNotOptimize(objects.back()->Frames());
    state.SetItemsProcessed(state.iterations() * objectCount);
}
BENCHMARK(BM_VirtualCallFloor)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
