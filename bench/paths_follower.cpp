// The path hot paths of a running stage: a position on a 20-point path at a relative
// position, and one follower step (advance, cross a follow-up now and then, place the
// object).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/paths/PathFollower.h"
#include "engine/paths/PathSpline.h"
#include "engine/world/World.h"

namespace {

constexpr int POINT_COUNT = 20;

// A winding 20-point path of about 200 units.
Engine::PathSpline& MakeWindingPath(Engine::World& world) {
    Engine::PathSpline& path = Engine::PathSpline::Create(world, "Winding");
    for (int i = 0; i < POINT_COUNT; ++i) {
        const float along = static_cast<float>(i) * 10.0f;
        path.AddControlPoint({4.0f * std::sin(along * 0.15f), 0.0f, along});
    }
    return path;
}

void BM_PathPositionAtRelativePosition(benchmark::State& state) {
    Engine::World world;
    const Engine::PathSpline& path = MakeWindingPath(world);
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.GetPositionAtRelativePosition(t));
        t += 0.0137f;
        if (t > 1.0f) t -= 1.0f;
    }
}
BENCHMARK(BM_PathPositionAtRelativePosition);

void BM_PathFollowerStep(benchmark::State& state) {
    Engine::World world;
    Engine::PathSpline& path = MakeWindingPath(world);
    // The end leads back to the start, so the follower runs for ever.
    path.LastVisibleControlPoint().SetFollowUp(path.FirstVisibleControlPoint(), Engine::PathHeading::Auto);
    Engine::PathFollower& follower = world.CreateGameObject("Runner").AddComponent<Engine::PathFollower>();
    follower.SetOffsetRadius(1.0f);
    follower.SetPath(&path, 0.0f);
    const float frameTravel = 12.0f / 60.0f;
    for (auto _ : state) {
        follower.Move(frameTravel);
    }
    benchmark::DoNotOptimize(follower.RelativePosition());
}
BENCHMARK(BM_PathFollowerStep);

}  // namespace

BENCHMARK_MAIN();
