// One physics step of trigger detection over a stage-sized scene: a runner with a
// kinematic body and a capsule trigger walking down a 400-unit path past gate pairs,
// collectible pairs, question triggers and solid scenery, so pairs begin and end as
// it goes. The argument is the number of colliders besides the runner (200 is a
// typical stage); the step is Physics::Step alone, without the rest of the frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"

namespace {

constexpr float kPathLength = 400.0f;
constexpr float kStepDistance = 8.0f * 0.02f;  // the runner's top speed over one fixed step

class EnterCounter : public Engine::Component {
public:
    int m_enters = 0;
    void OnTriggerEnter(Engine::Collider&) override { ++m_enters; }
};

Engine::GameObject& Place(Engine::World& world, const std::string& name, const Engine::Vector3& position) {
    Engine::GameObject& object = world.CreateGameObject(name);
    object.GetTransform().SetPosition(position);
    return object;
}

// Lays `count` colliders along the path in a repeating mix: a gate pair (box
// triggers), a collectible pair (sphere triggers), a question trigger and two solid,
// slightly turned scenery boxes on each side.
void BuildStage(Engine::World& world, int count) {
    const float spacing = kPathLength / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float z = spacing * static_cast<float>(i);
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        switch (i % 7) {
            case 0:
            case 1: {
                auto& gate = Place(world, "Gate", {side * 1.5f, 1.5f, z}).AddComponent<Engine::BoxCollider>();
                gate.SetSize({3, 3, 0.2f});
                gate.SetIsTrigger(true);
                break;
            }
            case 2:
            case 3: {
                auto& item = Place(world, "Collectible", {side * 1.0f, 0.5f, z}).AddComponent<Engine::SphereCollider>();
                item.SetRadius(0.4f);
                item.SetIsTrigger(true);
                break;
            }
            case 4: {
                auto& question = Place(world, "ShowQuestion", {0, 1, z}).AddComponent<Engine::BoxCollider>();
                question.SetSize({8, 4, 0.5f});
                question.SetIsTrigger(true);
                break;
            }
            default: {
                Engine::GameObject& rock = Place(world, "Scenery", {side * 6.0f, 0.5f, z});
                rock.GetTransform().SetRotation(Engine::Quaternion(0.966f, 0.0f, 0.259f, 0.0f));
                rock.AddComponent<Engine::BoxCollider>().SetSize({2, 1, 2});
                break;
            }
        }
    }
}

void BM_TriggerDetectionStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine::World world;
    BuildStage(world, count);

    Engine::GameObject& runner = Place(world, "Runner", {0, 0, 0});
    runner.AddComponent<Engine::Rigidbody>();
    auto& capsule = runner.AddComponent<Engine::CapsuleCollider>();
    capsule.SetCenter({0, 1, 0});
    capsule.SetRadius(0.4f);
    capsule.SetHeight(1.8f);
    capsule.SetIsTrigger(true);
    auto& counter = runner.AddComponent<EnterCounter>();

    Engine::Physics& physics = Engine::Physics::Of(world);
    float z = 0.0f;
    for (auto _ : state) {
        z += kStepDistance;
        if (z > kPathLength) z = 0.0f;
        runner.GetTransform().SetPosition({0.3f, 0, z});
        physics.Step(0.02f);
    }
    benchmark::DoNotOptimize(counter.m_enters);
    state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
    state.counters["enters_per_step"] =
        benchmark::Counter(static_cast<double>(counter.m_enters) / static_cast<double>(state.iterations()));
}

}  // namespace

BENCHMARK(BM_TriggerDetectionStep)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
