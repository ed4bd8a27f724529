// Building one frame of the render model for the backend: 2,000 mesh renderers along
// a 400 m corridor (a stage's road pieces, gates and items), seen by the main camera
// from the start, so about half lie outside the view and are culled.
// Goal: at most 0.5 ms per frame in the release build (a thirtieth of a 60 fps frame).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/world/World.h"

namespace {

void BM_BuildFrame(benchmark::State& state) {
    const auto rendererCount = static_cast<int>(state.range(0));
    Engine::World world;
    auto& cameraObject = world.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0.0f, 4.0f, -8.0f});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.SetClipPlanes(0.3f, 200.0f);
    auto material = std::make_shared<Engine::Material>("Track");
    for (int i = 0; i < rendererCount; ++i) {
        auto& object = world.CreateGameObject("Piece " + std::to_string(i));
        object.GetTransform().SetPosition({static_cast<float>(i % 5) * 2.0f - 4.0f, 0.0f,
                                           static_cast<float>(i) * 400.0f / static_cast<float>(rendererCount)});
        auto& renderer = object.AddComponent<Engine::MeshRenderer>();
        renderer.SetMesh(i % 3 == 0 ? Engine::PrimitiveType::Sphere : Engine::PrimitiveType::Cube);
        renderer.SetSharedMaterial(material);
    }
    world.Tick(1.0 / 60.0);
    const Engine::RenderWorld& render = Engine::RenderWorld::Of(world);
    std::size_t drawn = 0;
    for (auto _ : state) {
        Engine::RenderFrame frame = render.BuildFrame();
        drawn = frame.meshes.size();
        benchmark::DoNotOptimize(frame);
    }
    state.counters["drawn"] = static_cast<double>(drawn);
    state.SetItemsProcessed(state.iterations() * rendererCount);
}
BENCHMARK(BM_BuildFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
