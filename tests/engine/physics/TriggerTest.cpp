/*
 * Exercises trigger events and the world shapes of colliders. Most tests place unit-sized shapes,
 * advance the world by fixed steps and compare what the recorder components saw, either as text in
 * one shared log or through a count on each recorder. A pair is reported when its overlap begins,
 * so a test that expects a second report must first end the pair. The final test runs no steps and
 * reads the shape each collider computes from its transform.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/WorldFixture.h"

namespace {

using Engine::BoxCollider;
using Engine::GameObject;
using Engine::SphereCollider;
using Engine::Vector3;
using PhysicsTest::TriggerRecorder;

constexpr double kFixedFrame = 0.02;  // one fixed step per frame

class TriggerTest : public TestSupport::WorldFixture {
protected:
    // A unit sphere trigger at the origin and a unit box far away, each with a recorder.
    GameObject& MakeTrigger(const std::string& name, const Vector3& position, float radius = 0.5f) {
        GameObject& object = Create(name);
        object.GetTransform().SetPosition(position);
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(true);
        // All recorders made by the two helpers write to the same log, so the order of entries
        // across different objects can be checked as well as their number.
        object.AddComponent<TriggerRecorder>().log = &m_log;
        return object;
    }
    // The collider stays solid and keeps its default size, so two of these boxes never produce an
    // event together. The positions in the tests rely on each face being 0.5 from the centre.
    GameObject& MakeBox(const std::string& name, const Vector3& position) {
        GameObject& object = Create(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>();
        object.AddComponent<TriggerRecorder>().log = &m_log;
        return object;
    }
    void StepFixed(int frames = 1) { Step(frames, kFixedFrame); }

    // An entry reads receiver<-other, in order of delivery. One new pair between two helper-made
    // objects therefore adds two entries, which is why the expected sizes grow by two.
    std::vector<std::string> m_log;
};

TEST_F(TriggerTest, EnterOncePerOverlapStartAndAgainAfterParting) {
    MakeTrigger("Runner", {0, 0, 0});
    GameObject& box = MakeBox("Box", {5, 0, 0});
    StepFixed(3);
    EXPECT_TRUE(m_log.empty());

    // The near face of the box is at 0.9 - 0.5 = 0.4, inside the sphere's radius of 0.5.
    box.GetTransform().SetPosition({0.9f, 0, 0});
    StepFixed(5);
    EXPECT_EQ(m_log, (std::vector<std::string>{"Runner<-Box", "Box<-Runner"})) << "once while the overlap lasts";

    box.GetTransform().SetPosition({0.5f, 0.2f, 0});  // still overlapping, moved
    StepFixed(2);
    EXPECT_EQ(m_log.size(), 2u);

    box.GetTransform().SetPosition({5, 0, 0});
    // This step must run while the two are apart. Without it the next one would find the same pair
    // still overlapping.
    StepFixed();
    // The near face is at 1.0 - 0.5 = 0.5, exactly the radius. These values are exact in binary
    // floating point, so no rounding decides the result.
    box.GetTransform().SetPosition({1.0f, 0, 0});  // touching counts
    StepFixed(3);
    EXPECT_EQ(m_log.size(), 4u) << "parting and meeting again begins a new pair";
}

TEST_F(TriggerTest, DisablingOrDeactivatingEndsThePair) {
    GameObject& runner = MakeTrigger("Runner", {0, 0, 0});
    GameObject& box = MakeBox("Box", {0.5f, 0, 0});
    StepFixed();
    ASSERT_EQ(m_log.size(), 2u);

    box.GetComponent<BoxCollider>()->SetEnabled(false);
    StepFixed(2);
    EXPECT_EQ(m_log.size(), 2u) << "a disabled collider takes no part";
    // Nothing has moved, so the two new entries come only from the collider taking part again.
    box.GetComponent<BoxCollider>()->SetEnabled(true);
    StepFixed();
    EXPECT_EQ(m_log.size(), 4u);

    runner.SetActive(false);
    // The step with the runner inactive lets the world see the pair end before the runner returns.
    StepFixed();
    runner.SetActive(true);
    StepFixed();
    EXPECT_EQ(m_log.size(), 6u);

    // Off and on again between two steps still ends the pair.
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    box.GetComponent<BoxCollider>()->SetEnabled(true);
    StepFixed();
    EXPECT_EQ(m_log.size(), 8u);
}

TEST_F(TriggerTest, OnlyPairsWithATriggerOnDifferentObjectsAndBodiesCount) {
    // Two solid boxes overlapping: no trigger, no event.
    MakeBox("SolidA", {10, 0, 0});
    // The boxes are 1 wide and their centres 0.5 apart, so they do overlap and only the missing
    // trigger keeps them silent.
    MakeBox("SolidB", {10.5f, 0, 0});
    // A trigger and a solid collider on one object.
    GameObject& both = MakeTrigger("Both", {20, 0, 0});
    both.AddComponent<BoxCollider>();
    // A body with a trigger on a child and a solid collider on another child.
    GameObject& body = Create("Body");
    body.GetTransform().SetPosition({30, 0, 0});
    // The body sits on the parent, and both child colliders belong to it. The children are placed
    // and parented alike, so their shapes coincide and only the shared body rules the pair out.
    body.AddComponent<Engine::Rigidbody>();
    MakeTrigger("BodyTrigger", {30, 0, 0}).GetTransform().SetParent(&body.GetTransform());
    MakeBox("BodyPart", {30, 0, 0}).GetTransform().SetParent(&body.GetTransform());
    StepFixed(2);
    EXPECT_TRUE(m_log.empty()) << ::testing::PrintToString(m_log);

    // Trigger against trigger counts.
    MakeTrigger("T1", {40, 0, 0});
    // The centres are 0.5 apart and the radii add up to 1. T1 was created first, so it is told
    // first.
    MakeTrigger("T2", {40.5f, 0, 0});
    StepFixed();
    EXPECT_EQ(m_log, (std::vector<std::string>{"T1<-T2", "T2<-T1"}));
}

TEST_F(TriggerTest, AColliderAtAnInvalidPlaceOverlapsNothing) {
    MakeTrigger("Runner", {0, 0, 0});
    // Every ordered comparison with NaN is false, so an overlap test that only looks for a
    // separating gap would find none and report a hit. Lost is created before Box, so such a pair
    // would show up in the log.
    MakeBox("Lost", {std::nanf(""), 0, 0});
    MakeBox("Box", {0.5f, 0, 0});
    StepFixed();
    EXPECT_EQ(m_log, (std::vector<std::string>{"Runner<-Box", "Box<-Runner"}));
}

TEST_F(TriggerTest, EveryEnabledComponentOnBothObjectsAndTheBodyObjectIsTold) {
    GameObject& runner = Create("Runner");
    // The recorders added directly in this test get no log and are checked by their count.
    auto& first = runner.AddComponent<TriggerRecorder>();
    auto& disabled = runner.AddComponent<TriggerRecorder>();
    disabled.SetEnabled(false);
    runner.AddComponent<Engine::Rigidbody>();
    GameObject& child = MakeTrigger("RunnerTrigger", {0, 0, 0});
    child.GetTransform().SetParent(&runner.GetTransform());
    // Added after the body and the child collider, to show that a recorder's place among the
    // components does not matter.
    auto& last = runner.AddComponent<TriggerRecorder>();
    GameObject& gate = MakeBox("Gate", {0.5f, 0, 0});
    auto& second = gate.AddComponent<TriggerRecorder>();

    StepFixed();
    EXPECT_EQ(first.count, 1) << "the body's object hears its child collider's triggers";
    EXPECT_EQ(last.count, 1);
    EXPECT_EQ(disabled.count, 0);
    EXPECT_EQ(child.GetComponent<TriggerRecorder>()->count, 1);
    EXPECT_EQ(gate.GetComponent<TriggerRecorder>()->count, 1);
    EXPECT_EQ(second.count, 1);
}

// Along x, B starts at -1.3, A at -0.3 and C at 0.4, and all reach into the runner's span of -1 to
// 1. The runner is created last, so in each pair the box is told before it.
TEST_F(TriggerTest, EventsComeInCreationOrderWhereverTheCollidersAre) {
    // Created C, A, B but placed so that a sweep along x meets them as B, A, C.
    MakeBox("C", {0.9f, 0, 0});
    MakeBox("A", {0.2f, 0, 0});
    MakeBox("B", {-0.8f, 0, 0});
    MakeTrigger("Runner", {0, 0, 0}, 1.0f);
    StepFixed();
    EXPECT_EQ(m_log,
              (std::vector<std::string>{"C<-Runner", "Runner<-C", "A<-Runner", "Runner<-A", "B<-Runner", "Runner<-B"}));
}

TEST_F(TriggerTest, ChangesMadeDuringDeliveryAreSafe) {
    // Created before the boxes, the runner is told first in each pair, so its handler acts before
    // First hears anything and while the pairs with Second and Third are still waiting.
    GameObject& runner = MakeTrigger("Runner", {0, 0, 0}, 1.0f);
    MakeBox("First", {0.5f, 0, 0});
    GameObject& second = MakeBox("Second", {-0.5f, 0, 0});
    GameObject& third = MakeBox("Third", {0, 0.5f, 0});
    auto* runnerRecorder = runner.GetComponent<TriggerRecorder>();
    int spawned = 0;
    runnerRecorder->onEnter = [&](Engine::Collider& other) {
        if (other.Name() == "First") {
            Engine::Object::Destroy(second);                       // a later pair's object
            third.GetComponent<BoxCollider>()->SetEnabled(false);  // a later pair's collider
            Engine::Object::Destroy(other.GetGameObject());
            // The counter limits the handler to one new box. The box is placed inside the runner's
            // sphere, so only the time of its creation keeps it out of the current step.
            if (spawned++ == 0) MakeBox("Spawned", {0, -0.5f, 0});
        }
    };
    StepFixed();
    EXPECT_EQ(m_log, (std::vector<std::string>{"Runner<-First"}))
        << "First was destroyed by the runner's handler, so it is not told; the pairs with the destroyed "
           "object and with the disabled collider are dropped";

    m_log.clear();
    // First and Second are gone and Third's collider is still disabled, which leaves Spawned as
    // the only possible partner.
    StepFixed();
    EXPECT_EQ(m_log, (std::vector<std::string>{"Runner<-Spawned", "Spawned<-Runner"}))
        << "an object created during delivery takes part from the next step";
    EXPECT_EQ(Find("First"), nullptr);
    EXPECT_EQ(Find("Second"), nullptr);
}

TEST_F(TriggerTest, WorldShapesFollowPositionRotationAndScale) {
    GameObject& ball = Create("Ball");
    ball.GetTransform().SetPosition({1, 2, 3});
    ball.GetTransform().SetLocalScale({1, 3, 2});
    auto& sphere = ball.AddComponent<SphereCollider>();
    sphere.SetCenter({0, 1, 0});
    const auto worldSphere = std::get<Engine::Sphere>(sphere.WorldShape());
    // The local centre (0, 1, 0) is scaled by 3 along y and then moved: 2 + 3 = 5.
    EXPECT_EQ(worldSphere.center, Vector3(1, 5, 3));
    // The default radius 0.5 times the largest scale, 3, gives 1.5.
    EXPECT_FLOAT_EQ(worldSphere.radius, 1.5f) << "the radius takes the largest scale";

    GameObject& crate = Create("Crate");
    crate.GetTransform().SetLocalScale({2, 1, 1});
    auto& box = crate.AddComponent<BoxCollider>();
    box.SetSize({1, 2, 3});
    // Half of each size times its scale: 1 * 2 / 2 = 1, 2 * 1 / 2 = 1 and 3 * 1 / 2 = 1.5.
    // std::get throws if the shape is of another kind, so this also checks that an unrotated box
    // stays axis-aligned.
    EXPECT_EQ(std::get<Engine::AxisAlignedBox>(box.WorldShape()).halfExtents, Vector3(1, 1, 1.5f));
    crate.GetTransform().SetRotation(Engine::Euler(0, 30, 0));
    EXPECT_TRUE(std::holds_alternative<Engine::OrientedBox>(box.WorldShape()));

    // Along x, scaled 2 along x: height 4 in the world, radius from the larger other scale.
    GameObject& pipe = Create("Pipe");
    pipe.GetTransform().SetLocalScale({2, 0.5f, 1});
    auto& capsule = pipe.AddComponent<Engine::CapsuleCollider>();
    capsule.SetDirection(Engine::CapsuleDirection::X);
    capsule.SetRadius(0.5f);
    capsule.SetHeight(2);
    const auto worldCapsule = std::get<Engine::Capsule>(capsule.WorldShape());
    EXPECT_FLOAT_EQ(worldCapsule.radius, 0.5f);
    // The points are the centres of the caps, not the tips: half the world height less the radius,
    // 4 / 2 - 0.5 = 1.5.
    EXPECT_EQ(worldCapsule.pointA, Vector3(-1.5f, 0, 0));
    EXPECT_EQ(worldCapsule.pointB, Vector3(1.5f, 0, 0));
    capsule.SetHeight(0.5f);  // shorter than its caps: a sphere
    // The world height is now 0.5 * 2 = 1, which the two cap radii use up, so the segment shrinks
    // to the centre.
    EXPECT_EQ(std::get<Engine::Capsule>(capsule.WorldShape()).pointA, Vector3(0, 0, 0));
}

}  // namespace
