/*
 * Checks how rigidbodies move when the world steps. Kinematic ones go where they are told and take
 * no notice of forces, while dynamic ones turn forces, gravity and drag into velocity and then
 * into position. Commands given to a body take effect on the next step.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "tests/support/WorldFixture.h"

namespace {

using Engine::ForceMode;
using Engine::Rigidbody;
using Engine::Vector3;

class RigidbodyTest : public TestSupport::WorldFixture {};

TEST_F(RigidbodyTest, KinematicBodiesIgnoreForcesAndMoveWhereTheyArePut) {
    auto& body = Create("Body").AddComponent<Rigidbody>();
    body.AddForce({100, 0, 0}, ForceMode::Impulse);
    body.MovePosition({1, 2, 3});
    // MovePosition only records a target; the step applies it.
    EXPECT_EQ(body.GetTransform().Position(), Vector3(0, 0, 0)) << "moved on the physics step, not at once";
    Step(1, 0.02);
    EXPECT_EQ(body.GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(body.Velocity(), Vector3(0, 0, 0));
}

// One world per case, so no fixture here.
TEST(Rigidbody, DynamicBodiesIntegrateForcesGravityAndDrag) {
    struct Case {
        const char* name;
        ForceMode mode;
        Vector3 force;
        bool gravity;
        float drag;
        Vector3 velocityAfterOneStep;
    };
    const float dt = 0.02f;
    // With mass 2, a force of 10 gives 10 / 2 * 0.02 = 0.1 and an impulse 10 / 2 = 5, while the
    // other two modes leave mass out. Drag divides the velocity: 10 / (1 + 5 * 0.02) = 9.09.
    const Case cases[] = {
        {"force on mass 2", ForceMode::Force, {10, 0, 0}, false, 0, {10 / 2.0f * dt, 0, 0}},
        {"acceleration ignores mass", ForceMode::Acceleration, {10, 0, 0}, false, 0, {10 * dt, 0, 0}},
        {"impulse on mass 2", ForceMode::Impulse, {10, 0, 0}, false, 0, {5, 0, 0}},
        {"velocity change", ForceMode::VelocityChange, {10, 0, 0}, false, 0, {10, 0, 0}},
        {"gravity", ForceMode::Force, {0, 0, 0}, true, 0, {0, -9.81f * dt, 0}},
        {"drag slows", ForceMode::VelocityChange, {10, 0, 0}, false, 5, {10 / (1 + 5 * dt), 0, 0}},
    };
    for (const Case& c : cases) {
        TestSupport::TestWorld world;
        auto& body = world.Create("Body").AddComponent<Rigidbody>();
        // A new body is kinematic, as the test above relies on, and would ignore the force.
        body.SetIsKinematic(false);
        body.SetMass(2);
        body.SetUseGravity(c.gravity);
        body.SetDrag(c.drag);
        body.AddForce(c.force, c.mode);
        world.Step(1, dt);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(body.Velocity()[axis], c.velocityAfterOneStep[axis], 1e-5f) << c.name;
            // Position moves by the velocity already updated in this step, so gravity shifts the
            // body by -0.1962 * 0.02 in its first step instead of leaving it in place.
            EXPECT_NEAR(body.GetTransform().Position()[axis], c.velocityAfterOneStep[axis] * dt, 1e-6f) << c.name;
        }
        world.Step(1, dt);
        // If the force were kept, the second step would bring the velocity to 0.2 instead of
        // leaving it at 0.1.
        if (c.mode == ForceMode::Force && !c.gravity) {
            EXPECT_NEAR(body.Velocity().x, c.velocityAfterOneStep.x, 1e-6f) << c.name << ": a force lasts one step";
        }
    }
}

}  // namespace
