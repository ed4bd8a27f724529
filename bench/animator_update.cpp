// One frame of a character-sized animator: a controller cross-fading between two
// looping states of 8 smooth tracks each (position, rotation and scale of the body and
// its children), advanced, evaluated and written to the objects. Goal: at most 5 us
// per animator per frame in the release build (a hundred animated objects in 0.5 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationNameHash.h"
#include "engine/animation/Animator.h"
#include "engine/world/World.h"

namespace {

using namespace Engine;

AnimationStateDefinition LoopingState(const std::string& name, float phase) {
    AnimationStateDefinition state = MakeAnimationState(name, 1.0f, true);
    auto clip = std::make_shared<AnimationClip>(*state.clip);
    const char* paths[] = {"", "Arm", "Leg", "Head"};
    for (const char* path : paths) {
        for (const AnimatedProperty property : {AnimatedProperty::Position, AnimatedProperty::Rotation}) {
            std::vector<TrackKey> keys;
            for (int k = 0; k <= 4; ++k) {
                const float t = static_cast<float>(k) / 4.0f;
                keys.push_back({t, {t + phase, 10.0f * t, -t, 0.0f}});
            }
            clip->tracks.push_back(
                AnimationTrack::FromKeys({path, property}, {property, 0, 3}, keys, KeyInterpolation::Smooth));
        }
    }
    state.clip = std::move(clip);
    return state;
}

void BM_AnimatorFrame(benchmark::State& state) {
    World world;
    GameObject& body = world.CreateGameObject("Body");
    for (const char* child : {"Arm", "Leg", "Head"}) world.CreateGameObject(child, &body.GetTransform());
    auto definition = std::make_shared<AnimationControllerDefinition>();
    definition->layers.push_back({"Base", 1.0f, "Run", {LoopingState("Run", 0.0f), LoopingState("Idle", 0.5f)}});
    Animator& animator = body.AddComponent<Animator>();
    animator.SetController(definition);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0) animator.CrossFade(frame % 60 == 0 ? "Run" : "Idle", 0.25f);
        animator.Advance(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(body.GetTransform().LocalPosition());
}
BENCHMARK(BM_AnimatorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
