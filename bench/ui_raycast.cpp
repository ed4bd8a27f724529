// Finding the UI element under a finger on a busy screen: one canvas of 10 panels with
// 30 images each (311 raycast targets). Goal: at most 50 us per press in the release
// build, so a frame with a press stays far inside its budget.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/world/World.h"

namespace {

void BuildScreen(Engine::World& world) {
    Engine::InputSystem::Of(world).SetScreenSize({1080.0f, 2340.0f});
    Engine::GameObject& root = world.CreateGameObject("Canvas");
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::CanvasScaler>();
    root.AddComponent<Engine::Image>();
    root.AddComponent<Engine::Canvas>();
    for (int p = 0; p < 10; ++p) {
        Engine::GameObject& panel = world.CreateGameObject("Panel " + std::to_string(p), &root.GetTransform());
        auto& panelRect = panel.AddComponent<Engine::RectTransform>();
        panelRect.SetAnchorMin({0.0f, static_cast<float>(p) / 10.0f});
        panelRect.SetAnchorMax({1.0f, static_cast<float>(p + 1) / 10.0f});
        panelRect.SetSizeDelta({0.0f, 0.0f});
        panel.AddComponent<Engine::Image>();
        for (int i = 0; i < 30; ++i) {
            Engine::GameObject& cell = world.CreateGameObject("Cell", &panel.GetTransform());
            auto& rect = cell.AddComponent<Engine::RectTransform>();
            rect.SetAnchorMin({static_cast<float>(i) / 30.0f, 0.0f});
            rect.SetAnchorMax({static_cast<float>(i + 1) / 30.0f, 1.0f});
            rect.SetSizeDelta({-4.0f, -4.0f});
            cell.AddComponent<Engine::Image>();
        }
    }
}

void BM_RaycastBusyScreen(benchmark::State& state) {
    Engine::World world;
    BuildScreen(world);
    world.Tick(1.0 / 60.0);
    Engine::UISystem& ui = Engine::UISystem::Of(world);
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 1079.0f ? 0.0f : x + 7.0f;
        benchmark::DoNotOptimize(ui.Raycast({x, 1170.0f}));
    }
}
BENCHMARK(BM_RaycastBusyScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
