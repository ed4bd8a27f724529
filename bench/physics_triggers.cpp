// One physics step of trigger detection over a stage-sized scene: a runner with a
// kinematic body and a capsule trigger walking down a 400-unit path past gate pairs,
// collectible pairs, question triggers and solid scenery, so pairs begin and end as
// it goes. The argument is the number of colliders besides the runner (200 is a
// typical stage); the step is Physics::Step alone, without the rest of the frame.
//
// The peer, when the build found Box2D: its world step with sensor fixtures on the
// same layout seen from above (the path's x and z), one static body per collider and
// a dynamic runner placed each step. Goal: ours no slower (bench/goals.tsv); run with
// --benchmark_enable_random_interleaving=true so both see the same machine.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#if LIFEPATH_HAVE_BOX2D
#include <box2d/box2d.h>
#endif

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

#if LIFEPATH_HAVE_BOX2D

class BeginCounter : public b2ContactListener {
public:
    long m_begins = 0;
    void BeginContact(b2Contact*) override { ++m_begins; }
};

void AddFixture(b2World& world, const b2Vec2& at, const b2Shape& shape, bool sensor) {
    b2BodyDef def;
    def.position = at;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.isSensor = sensor;
    world.CreateBody(&def)->CreateFixture(&fixture);
}

// BuildStage's layout in the x-z plane.
void BuildBox2DStage(b2World& world, int count) {
    const float spacing = kPathLength / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float z = spacing * static_cast<float>(i);
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        b2PolygonShape box;
        b2CircleShape circle;
        switch (i % 7) {
            case 0:
            case 1:
                box.SetAsBox(1.5f, 0.1f);
                AddFixture(world, {side * 1.5f, z}, box, true);
                break;
            case 2:
            case 3:
                circle.m_radius = 0.4f;
                AddFixture(world, {side * 1.0f, z}, circle, true);
                break;
            case 4:
                box.SetAsBox(4.0f, 0.25f);
                AddFixture(world, {0.0f, z}, box, true);
                break;
            default:
                box.SetAsBox(1.0f, 1.0f, {0.0f, 0.0f}, 0.5236f);  // turned 30 degrees
                AddFixture(world, {side * 6.0f, z}, box, false);
                break;
        }
    }
}

void BM_Box2DSensorStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    b2World world(b2Vec2(0.0f, 0.0f));
    BeginCounter counter;
    world.SetContactListener(&counter);
    BuildBox2DStage(world, count);

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.allowSleep = false;  // a sleeping runner would skip its contact updates
    b2Body* runner = world.CreateBody(&def);
    b2CircleShape capsule;  // the upright capsule seen from above
    capsule.m_radius = 0.4f;
    b2FixtureDef fixture;
    fixture.shape = &capsule;
    fixture.isSensor = true;
    runner->CreateFixture(&fixture);

    float z = 0.0f;
    for (auto _ : state) {
        z += kStepDistance;
        if (z > kPathLength) z = 0.0f;
        runner->SetTransform({0.3f, z}, 0.0f);
        world.Step(0.02f, 8, 3);
    }
    benchmark::DoNotOptimize(counter.m_begins);
    state.counters["colliders"] = static_cast<double>(world.GetBodyCount());
    state.counters["enters_per_step"] =
        benchmark::Counter(static_cast<double>(counter.m_begins) / static_cast<double>(state.iterations()));
}

#endif

}  // namespace

BENCHMARK(BM_TriggerDetectionStep)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
#if LIFEPATH_HAVE_BOX2D
BENCHMARK(BM_Box2DSensorStep)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
#endif

BENCHMARK_MAIN();
