// One frame of a running stage: the runner (follower, steering, trigger capsule and
// body, as its template has them) running along a path stitched from three curving
// chunks past gate pairs, collectible placeholders, question triggers and a camera
// trigger, with a finger held on the drag steering. Each iteration is one
// World::Tick of 1/60 s: input, fixed steps with trigger detection, the follower, the
// runner's state machine with its gate look-ahead, facing and speed, routines.
// Goal: at most 0.1 ms per frame.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>

#include "engine/animation/AnimationRegistration.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/paths/PathSpline.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIRegistration.h"
#include "engine/world/World.h"
#include "game/config/ConfigParams.h"
#include "game/config/ConfigRegistration.h"
#include "game/events/GameplayEvents.h"
#include "game/runner/PlayerController.h"
#include "game/runner/RunnerRegistration.h"
#include "game/steering/TouchArea.h"

namespace {

constexpr float kChunkLength = 90.0f;
constexpr int kChunks = 3;

// A chunk's last point continues on the next chunk's first point.
std::string LastPoint(int index) {
    const float z = kChunkLength * static_cast<float>(index + 1);
    if (index + 1 >= kChunks) return fmt::format(R"({{"m_position": [0, 0, {}]}})", z);
    return fmt::format(R"({{"m_position": [0, 0, {}], "m_followUp": {{"m_spline": {{"ref": {}}}, "m_index": 0}}}})", z,
                       index + 2);
}

// A chunk's path from z0 to z0 + kChunkLength, swinging left and right.
std::string ChunkPath(int index) {
    const float z0 = kChunkLength * static_cast<float>(index);
    return fmt::format(R"({{"id": {}, "name": "Chunk{}", "components": [{{"type": "PathSpline", "m_controlPoints": [
        {{"m_position": [0, 0, {}]}}, {{"m_position": [4, 0, {}]}}, {{"m_position": [-4, 0, {}]}}, {}]}}]}})",
                       index + 1, index, z0, z0 + 30.0f, z0 + 60.0f, LastPoint(index));
}

// Triggers along one chunk: a question trigger, a gate pair on the layer "Gate", and
// two collectible pairs (placeholders tagged by kind, each with a sphere trigger).
std::string ChunkTriggers(int index) {
    const float z0 = kChunkLength * static_cast<float>(index);
    std::string objects = fmt::format(
        R"({{"name": "Question", "tag": "ShowQuestion", "position": [0, 1, {}], "components": [
             {{"type": "BoxCollider", "m_isTrigger": true, "m_size": [10, 4, 0.5]}}]}},
           {{"name": "GateLeft", "tag": "Gate", "layer": "Gate", "position": [-1.6, 1.5, {}], "components": [
             {{"type": "BoxCollider", "m_isTrigger": true, "m_size": [3, 3, 0.2]}}]}},
           {{"name": "GateRight", "tag": "Gate", "layer": "Gate", "position": [1.6, 1.5, {}], "components": [
             {{"type": "BoxCollider", "m_isTrigger": true, "m_size": [3, 3, 0.2]}}]}})",
        z0 + 20.0f, z0 + 40.0f, z0 + 40.0f);
    for (int pair = 0; pair < 2; ++pair) {
        const float z = z0 + 55.0f + 15.0f * static_cast<float>(pair);
        objects += fmt::format(
            R"(, {{"name": "Good", "tag": "GoodCollectible", "position": [-1, 0.5, {0}], "children": [
                   {{"name": "Item", "components": [{{"type": "SphereCollider", "m_isTrigger": true, "m_radius": 0.4}}]}}]}},
                 {{"name": "Bad", "tag": "BadCollectible", "position": [1, 0.5, {0}], "children": [
                   {{"name": "Item", "components": [{{"type": "SphereCollider", "m_isTrigger": true, "m_radius": 0.4}}]}}]}})",
            z);
    }
    return objects;
}

std::string StageScene() {
    std::string objects;
    for (int chunk = 0; chunk < kChunks; ++chunk) objects += ChunkPath(chunk) + ", " + ChunkTriggers(chunk) + ", ";
    objects += fmt::format(R"({{"name": "CamTransition", "tag": "CamTransitionTrigger", "position": [0, 1, {}],
        "components": [{{"type": "BoxCollider", "m_isTrigger": true, "m_size": [10, 4, 0.5]}}]}}, )",
                           kChunkLength * kChunks - 10.0f);
    objects += R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Touch", "components": [
          {"type": "RectTransform", "m_anchorMin": [0, 0], "m_anchorMax": [1, 1], "m_sizeDelta": [0, 0]},
          {"type": "Image", "m_color": [0, 0, 0, 0]}, {"type": "TouchArea"}]}]}, )";
    objects += R"({"id": 100, "name": "Runner", "tag": "Player", "layer": "Character", "components": [
        {"type": "Rigidbody", "m_isKinematic": true},
        {"type": "CapsuleCollider", "m_isTrigger": true, "m_center": [0, 0.9, 0], "m_radius": 0.4, "m_height": 1.8},
        {"type": "PlayerSplineController", "m_spline": {"ref": 1}, "m_speed": 0},
        {"type": "OffsetControl", "m_factor": 8},
        {"type": "SwipeControl", "enabled": false},
        {"type": "PlayerController", "m_rigidbody": {"ref": 100, "component": "Rigidbody"},
         "m_modelSpawnPoint": {"ref": 101}, "m_defaultModel": {"ref": 102}}],
      "children": [{"id": 101, "name": "ModelSpawnPoint"}, {"id": 102, "name": "Model"}]})";
    return R"({"objects": [)" + objects + "]}";
}

void BM_RunnerFrame(benchmark::State& state) {
    Engine::LogCapture quiet;  // the runner's missing-job-model line; nothing per frame
    ZBGameplay::RegisterConfigTypes();
    ZBGameplay::RegisterRunnerTypes();
    Engine::RegisterPhysicsTypes();
    Engine::RegisterAnimationTypes();
    Engine::RegisterUITypes();
    ZBGameplay::ConfigParams::SetInstance(std::make_shared<ZBGameplay::ConfigParams>());

    Engine::World world;
    Engine::InputSystem::Of(world);
    Engine::Physics::Of(world);
    if (!world.LoadSceneFromText("Stage", StageScene())) {
        state.SkipWithError("the stage scene did not load");
        return;
    }
    auto* runner = world.FindObjectOfType<ZBGameplay::PlayerController>();
    auto* start = world.FindObjectOfType<Engine::PathSpline>();
    if (!runner || !start) {
        state.SkipWithError("no runner or path");
        return;
    }
    constexpr double kFrame = 1.0 / 60.0;
    world.Tick(kFrame);
    ZBGameplay::GameplayEvents::SendGameStartedEvent();
    world.Tick(kFrame);
    Engine::InputSystem::Of(world).Press(0, {360.0f, 400.0f});
    world.Tick(kFrame);
    if (!ZBGameplay::TouchArea::Pressed()) {
        state.SkipWithError("the finger did not reach the touch surface");
        return;
    }
    const std::size_t setupLines = quiet.Lines().size();

    std::int64_t laps = 0;
    for (auto _ : state) {
        world.Tick(kFrame);
        if (runner->SplineController()->EndReached()) {
            state.PauseTiming();
            runner->SplineController()->SetPath(Engine::Ref<Engine::PathSpline>(start), 0.0f);
            ++laps;
            state.ResumeTiming();
        }
    }
    state.counters["laps"] = static_cast<double>(laps);
    state.counters["log_lines_per_frame"] =
        benchmark::Counter(static_cast<double>(quiet.Lines().size() - setupLines), benchmark::Counter::kAvgIterations);
    if (!runner->IsState(ZBGameplay::CharacterMovement::RUN)) state.SkipWithError("the runner left RUN");
    ZBGameplay::ConfigParams::SetInstance(nullptr);
}
BENCHMARK(BM_RunnerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
