/*
 * Exercises the world's ray casts, sphere casts and sphere overlaps against thin walls set across
 * a path along z. The tests cover which colliders a query may see, by layer, trigger flag, enabled
 * state and distance, and which one wins a tie. Apart from the last test, which steps so that
 * bounds are kept and then go stale, they query straight after changing the scene, without a
 * physics step in between.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/WorldFixture.h"

namespace {

using Engine::BoxCollider;
using Engine::GameObject;
using Engine::LayerMask;
using Engine::Physics;
using Engine::QueryTriggerInteraction;
using Engine::Vector3;

class PhysicsQueryTest : public TestSupport::WorldFixture {
protected:
    // Reuses the Gate layer if an earlier test in the same process has named it, so the index may
    // differ from run to run and is kept rather than assumed.
    void SetUp() override { m_gateLayer = PhysicsTest::EnsureLayer("Gate"); }

    // A thin wall across the path at `z`, like a gate.
    GameObject& MakeWall(const std::string& name, float z, int layer, bool trigger) {
        // The wall is centred at height 1, where the casts run, and is 0.2 thick, so its near face
        // lies at z - 0.1. It is 4 wide and therefore reaches 2 to either side of x.
        GameObject& wall = Create(name);
        wall.SetLayer(layer);
        wall.GetTransform().SetPosition({0, 1, z});
        auto& box = wall.AddComponent<BoxCollider>();
        box.SetSize({4, 3, 0.2f});
        box.SetIsTrigger(trigger);
        return wall;
    }
    Physics& GetPhysics() { return Physics::Of(GetWorld()); }

    int m_gateLayer = -1;
};

TEST_F(PhysicsQueryTest, GateLookAheadSeesOnlyTheGateLayer) {
    // EnsureLayer returns -1 when no layer is free, and the walls below could not be told apart by
    // layer then.
    ASSERT_GE(m_gateLayer, 0);
    MakeWall("Scenery", 10, LayerMask::kDefault, false);
    MakeWall("Gate", 30, m_gateLayer, true);
    MakeWall("FarGate", 50, m_gateLayer, true);

    // Scenery at z 10 is nearer but masked out. The sphere stops when its front meets the gate's
    // face: 30 - 0.1 - 1 = 28.9. The reported point is at that same z, where the sphere's centre
    // is, and not on the face at 29.9.
    const std::optional<Engine::RaycastHit> hit =
        GetPhysics().SphereCast({0, 1, 0}, 1, Engine::Vec3::Forward, 100, LayerMask::GetMask({"Gate"}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->Name(), "Gate");
    EXPECT_NEAR(hit->distance, 30 - 0.1f - 1, 1e-4f);
    EXPECT_NEAR(hit->point.z, 28.9f, 1e-4f);

    EXPECT_EQ(GetPhysics().SphereCast({0, 1, 0}, 1, Engine::Vec3::Forward, 100)->collider->Name(), "Scenery")
        << "the default mask sees every layer but Ignore Raycast";
    // The nearest gate is met at 28.9, beyond the 20 allowed.
    EXPECT_FALSE(GetPhysics().SphereCast({0, 1, 0}, 1, Engine::Vec3::Forward, 20, LayerMask::GetMask({"Gate"})))
        << "nothing within 20 units";
    EXPECT_FALSE(GetPhysics().SphereCast({0, 1, 0}, 1, Engine::Vec3::Back, 100, LayerMask::GetMask({"Gate"})));
}

TEST_F(PhysicsQueryTest, TriggersCanBeLeftOutOfQueries) {
    MakeWall("TriggerWall", 5, LayerMask::kDefault, true);
    MakeWall("SolidWall", 8, LayerMask::kDefault, false);
    const Vector3 origin{0, 1, 0};
    Physics& physics = GetPhysics();

    // With no trigger argument the query follows the world's setting, which starts out letting
    // triggers be hit.
    EXPECT_EQ(physics.Raycast(origin, Engine::Vec3::Forward)->collider->Name(), "TriggerWall");
    EXPECT_EQ(physics
                  .Raycast(origin, Engine::Vec3::Forward, Physics::kInfinity, Physics::kAllLayers,
                           QueryTriggerInteraction::Ignore)
                  ->collider->Name(),
              "SolidWall");
    // This changes only what queries do by default: an explicit Ignore or Collide overrides it
    // either way, as the next cast shows.
    physics.SetQueriesHitTriggers(false);
    EXPECT_EQ(physics.Raycast(origin, Engine::Vec3::Forward)->collider->Name(), "SolidWall");
    EXPECT_EQ(physics
                  .Raycast(origin, Engine::Vec3::Forward, Physics::kInfinity, Physics::kAllLayers,
                           QueryTriggerInteraction::Collide)
                  ->collider->Name(),
              "TriggerWall");
}

TEST_F(PhysicsQueryTest, DisabledAndInactiveCollidersAreNotHit) {
    GameObject& near = MakeWall("Near", 5, LayerMask::kDefault, false);
    MakeWall("Far", 8, LayerMask::kDefault, false);
    // Disabling the component and deactivating its object are separate switches; both must take
    // effect on the next query without a step.
    near.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(GetPhysics().Raycast({0, 1, 0}, Engine::Vec3::Forward)->collider->Name(), "Far");
    near.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(GetPhysics().Raycast({0, 1, 0}, Engine::Vec3::Forward)->collider->Name(), "Near");
    near.SetActive(false);
    EXPECT_EQ(GetPhysics().Raycast({0, 1, 0}, Engine::Vec3::Forward)->collider->Name(), "Far");
}

TEST_F(PhysicsQueryTest, EqualDistancesGoToTheOlderColliderAndOverlapSphereListsOldestFirst) {
    GameObject& older = MakeWall("Older", 5, LayerMask::kDefault, false);
    MakeWall("Newer", 5, LayerMask::kDefault, false);
    // Re-enabled, the older collider joins the physics after the newer one.
    older.GetComponent<BoxCollider>()->SetEnabled(false);
    older.GetComponent<BoxCollider>()->SetEnabled(true);
    // Both faces are at z 4.9, so distance cannot decide. Age does, and the order in which
    // colliders joined the physics must not matter.
    EXPECT_EQ(GetPhysics().Raycast({0, 1, 0}, Engine::Vec3::Forward)->collider->Name(), "Older");

    GameObject& ball = Create("Ball");
    ball.GetTransform().SetPosition({0, 1, 6.5f});
    ball.AddComponent<Engine::SphereCollider>().SetRadius(1);
    // The sphere spans z 5 to 6, which takes in both walls and the ball, whose near side is at
    // 5.5.
    const auto touching = GetPhysics().OverlapSphere({0, 1, 5.5f}, 0.5f);
    ASSERT_EQ(touching.size(), 3u);
    EXPECT_EQ(touching[0]->Name(), "Older");
    EXPECT_EQ(touching[1]->Name(), "Newer");
    EXPECT_EQ(touching[2]->Name(), "Ball");
}

// Casts may skip a shape by the bounds the last step kept, but never by bounds that no
// longer fit: a wall moved, resized or carried by a parent since is seen where it is now.
TEST_F(PhysicsQueryTest, CastsSeeWhatChangedSinceTheLastStep) {
    // Each change must bring the wall from x = 12 onto the path at x = 0. Plain function pointers
    // suffice because the lambdas capture nothing.
    struct Case {
        const char* what;
        void (*change)(GameObject& wall, GameObject& holder);
    };
    const Case cases[] = {
        {"moved",
         [](GameObject& wall, GameObject&) {
             wall.GetTransform().SetPosition({0, 1, 20});
         }},
        {"resized",
         [](GameObject& wall, GameObject&) {
             // Still centred at x = 12, but 40 wide, so it now spans -8 to 32 and crosses the
             // path.
             wall.GetComponent<BoxCollider>()->SetSize({40, 3, 0.2f});
         }},
        {"carried",
         [](GameObject&, GameObject& holder) {
             // The wall's own transform is untouched; its world x goes from 12 to 0 through the
             // parent.
             holder.GetTransform().SetPosition({-12, 0, 0});
         }},
        {"re-parented",
         [](GameObject& wall, GameObject& holder) {
             // A local x of 12 under Other, which sits at -12, comes to 0 in the world.
             wall.GetTransform().SetParent(holder.GetTransform().Find("Other"), false);  // keeps its local place
         }},
    };
    for (const Case& c : cases) {
        GameObject& holder = Create("Holder");
        Create("Other", &holder.GetTransform()).GetTransform().SetLocalPosition({-12, 0, 0});
        GameObject& wall = MakeWall(c.what, 20, m_gateLayer, true);
        wall.GetTransform().SetParent(&holder.GetTransform());
        wall.GetTransform().SetPosition({12, 1, 20});  // off to the side of the path
        // Lets the physics take in the wall at its place beside the path, so that the change below
        // leaves those bounds out of date.
        Step(1);
        const auto cast = [&] {
            return GetPhysics().SphereCast({0, 1, 0}, 0.5f, Engine::Vec3::Forward, 25, LayerMask::GetMask({"Gate"}));
        };
        // Shows that the hit below comes from the change: the wall's edge at x = 10 is far outside
        // the sphere's reach of 0.5.
        ASSERT_FALSE(cast()) << c.what;
        c.change(wall, holder);
        const auto hit = cast();
        ASSERT_TRUE(hit.has_value()) << c.what;
        EXPECT_EQ(hit->collider->Name(), c.what);
        // The wall lies under the holder and goes with it. The step carries out the destroy; a
        // wall left on the path would break the next case's miss.
        Engine::Object::Destroy(&holder);
        Step(1);
    }
}

}  // namespace
