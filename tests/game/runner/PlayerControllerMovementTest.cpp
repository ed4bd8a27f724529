#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/LayerMask.h"
#include "game/config/Layers.h"
#include "tests/game/runner/RunnerFixture.h"

namespace {

using Engine::Vector3;

class RunnerMovement : public RunnerTest::RunnerFixture {
protected:
    // A gate panel across the path whose near face is `distance` + the cast radius
    // ahead of the runner at the origin, so the look-ahead reads `distance`.
    void PlaceGateAhead(float distance) {
        Engine::GameObject& gate = Create("Gate");
        gate.SetLayer(Engine::LayerMask::NameToLayer(ZBGameplay::Layers::GATE));
        gate.GetTransform().SetPosition({0.0f, 0.0f, distance + ZBGameplay::PlayerController::GATE_CAST_RADIUS + 0.5f});
        auto& box = gate.AddComponent<Engine::BoxCollider>();
        box.SetSize({6.0f, 3.0f, 1.0f});
        box.SetIsTrigger(true);
    }
    // Holds the runner in place, so casts and offsets are exact.
    void Freeze() {
        Settings().movementSpeed = 0.0f;
        Settings().minMovementSpeed = 0.0f;
    }
};

TEST_F(RunnerMovement, PathSpeedFollowsTheModelsFacing) {
    struct Case {
        const char* what;
        float movementSpeed;
        float minMovementSpeed;
        Vector3 facing;
        float speed;
    };
    const float s45 = std::sqrt(0.5f);
    const Case cases[] = {
        {"straight along the path", 5.0f, 8.0f, {0, 0, 1}, 5.0f},
        {"45 degrees sideways: faster with the default tuning", 5.0f, 8.0f, {s45, 0, s45}, 7.1213f},
        {"fully sideways", 5.0f, 8.0f, {1, 0, 0}, 8.0f},
        {"fully sideways to the left", 5.0f, 8.0f, {-1, 0, 0}, 8.0f},
        {"60 degrees with a lower side speed: slower", 10.0f, 4.0f, {std::sin(1.0472f), 0, std::cos(1.0472f)}, 4.8039f},
    };
    auto& runner = SpawnRunner();
    StartRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings().movementSpeed = c.movementSpeed;
        Settings().minMovementSpeed = c.minMovementSpeed;
        runner.ModelSpawnPoint()->SetForward(c.facing);
        // Held for this frame, so the facing is not turned towards a motion.
        Follower().SetSpeed(0.0f);
        Step(1);
        EXPECT_NEAR(Follower().Speed(), c.speed, 1e-3f);
    }

    // The next frame moves by that speed.
    const float speed = Follower().Speed();
    const float z = runner.GetTransform().Position().z;
    Step(1);
    EXPECT_NEAR(runner.GetTransform().Position().z - z, speed / 60.0f, 1e-4f);
}

TEST_F(RunnerMovement, TheModelTurnsTowardsItsMotionAndKeepsItsFacingWhenStill) {
    auto& runner = SpawnRunner();
    runner.ModelSpawnPoint()->SetForward({1.0f, 0.0f, 0.0f});
    StartRun();
    StepSeconds(3.0);
    EXPECT_GT(runner.ModelSpawnPoint()->Forward().z, 0.99f) << "running along +z turns the model to +z";
    EXPECT_NEAR(Follower().Speed(), Settings().movementSpeed, 0.05f);

    // Standing still, the target is the zero vector: the facing keeps its direction.
    Freeze();
    Step(2);
    const float s45 = std::sqrt(0.5f);
    runner.ModelSpawnPoint()->SetForward({s45, 0.0f, s45});
    StepSeconds(1.0);
    EXPECT_NEAR(runner.ModelSpawnPoint()->Forward().x, s45, 1e-4f);
    EXPECT_NEAR(runner.ModelSpawnPoint()->Forward().z, s45, 1e-4f);
}

TEST_F(RunnerMovement, AGateAheadPushesARunnerHeadingForTheMiddleToItsSide) {
    struct Case {
        const char* what;
        float wanted;    // m_movementDirection.x
        float radius;    // the follower's offset radius
        float distance;  // to the gate ahead
        float offset;    // offset radius (and wanted offset) afterwards
    };
    const Case cases[] = {
        {"leaning right, t = 0.5: lerp(0.5, 1, 0.5)", 0.2f, 0.5f, 1.5f, 0.75f},
        {"leaning left, t = 0.5: lerp(0.5, -1, 0.5)", -0.2f, 0.5f, 1.5f, -0.25f},
        {"right at the gate, t = 0: the full push", 0.2f, 0.5f, 0.0f, 2.0f},
        {"gate 3 ahead: no push yet", 0.2f, 0.5f, 3.0f, 0.2f},
        {"already beside the middle: no push", 0.2f, 1.2f, 1.5f, 0.2f},
    };
    Freeze();
    auto& runner = SpawnRunner();
    StartRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceGateAhead(c.distance);
        EXPECT_NEAR(runner.DistanceToGateAhead(), c.distance, 1e-3f);
        Follower().SetOffsetRadius(c.radius);
        SteerTo(c.wanted);
        Step(1);
        EXPECT_NEAR(Follower().OffsetRadius(), c.offset, 1e-3f);
        EXPECT_NEAR(runner.MovementDirection().x, c.offset, 1e-3f);
        Engine::Object::Destroy(Find("Gate"));
        Step(1);
    }
    EXPECT_EQ(runner.DistanceToGateAhead(), std::numeric_limits<float>::infinity());
}

TEST_F(RunnerMovement, WithoutALeanTheGatePushPicksASideFromTheSeededRandom) {
    Freeze();
    auto& runner = SpawnRunner();
    StartRun();
    PlaceGateAhead(1.5f);
    // One push from the middle-ish (radius 0.5, no lean) under `seed`.
    auto pushWithSeed = [&](std::uint64_t seed) {
        GetWorld().Random().SetSeed(seed);
        Follower().SetOffsetRadius(0.5f);
        SteerTo(0.0f);
        Step(1);
        return Follower().OffsetRadius();
    };
    std::set<float> outcomes;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        const float offset = pushWithSeed(seed);
        EXPECT_TRUE(std::fabs(offset - 0.75f) < 1e-4f || std::fabs(offset + 0.25f) < 1e-4f) << offset;
        EXPECT_FLOAT_EQ(pushWithSeed(seed), offset) << "the same seed picks the same side";
        outcomes.insert(offset);
    }
    EXPECT_EQ(outcomes.size(), 2u) << "both sides come up";
    EXPECT_NE(runner.MovementDirection().x, 0.0f) << "the push becomes the wanted offset";
}

TEST_F(RunnerMovement, SteeringMovesTheWantedOffsetByTheFingersChangeOnlyWhileRunning) {
    auto& runner = SpawnRunner();
    Step(2);  // START_IDLE: on the start screen
    runner.ControlStart();
    runner.ControlChanged({-1.0f, 0.0f});
    EXPECT_EQ(runner.MovementDirection().x, 0.0f) << "steering before the run is ignored";

    StartRun();
    runner.ControlStart();
    runner.ControlChanged({-1.0f, 0.0f});  // finger 1 unit to the left: offset +1
    EXPECT_FLOAT_EQ(runner.MovementDirection().x, 1.0f);
    runner.ControlChanged({-0.5f, 0.0f});  // back by 0.5
    EXPECT_FLOAT_EQ(runner.MovementDirection().x, 0.5f);
    runner.ControlChanged({-20.0f, 0.0f});
    EXPECT_FLOAT_EQ(runner.MovementDirection().x, Settings().maxDistanceFromSpline) << "clamped";
    runner.ControlStart();  // a new press starts from where the offset is
    runner.ControlChanged({3.0f, 0.0f});
    EXPECT_FLOAT_EQ(runner.MovementDirection().x, 1.0f);

    Step(2);  // the runner sets the offset radius after the follower's move of the frame
    // A positive offset lies left of the path (+z here): the finger's net move to the
    // right since the first press put the runner right of where the clamp had it.
    EXPECT_NEAR(runner.GetTransform().Position().x, -1.0f, 1e-4f) << "the follower's offset radius carries it";
}

}  // namespace
