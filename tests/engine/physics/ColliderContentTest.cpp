/*
 * Loads small JSON scenes through the world fixture and checks the colliders and bodies that come
 * out, first through their getters and then through physics queries. The second test feeds in
 * sizes and a mass that cannot be used and expects both a logged error and a usable replacement
 * value. Each scene relies on what SetUp registered before it is loaded.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/WorldFixture.h"

namespace {

using Engine::Vector3;

class ColliderContentTest : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        // Must run before a scene is loaded: the JSON refers to components by type name and to the
        // layer by its name, and the mask lookup in the first test needs that layer too.
        Engine::RegisterPhysicsTypes();
        PhysicsTest::EnsureLayer("Gate");
    }
};

TEST_F(ColliderContentTest, ScenesAuthorCollidersAndBodies) {
    ASSERT_NE(LoadSceneJson(R"({"objects": [
        {"id": 1, "name": "Runner", "position": [0, 0, 0], "components": [
            {"type": "Rigidbody", "m_isKinematic": true},
            {"type": "CapsuleCollider", "m_isTrigger": true, "m_center": [0, 1, 0], "m_radius": 0.4,
             "m_height": 1.8, "m_direction": "Y"}]},
        {"id": 2, "name": "Gate", "layer": "Gate", "position": [0, 1, 20], "components": [
            {"type": "BoxCollider", "m_isTrigger": true, "m_size": [4, 3, 0.2]}]},
        {"id": 3, "name": "Coin", "position": [0, 1, 40], "components": [
            {"type": "SphereCollider", "m_center": [0, 0.5, 0], "m_radius": 0.25}]}
    ]})"),
              nullptr);

    const auto* capsule = Find("Runner")->GetComponent<Engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_TRUE(capsule->IsTrigger());
    EXPECT_EQ(capsule->Center(), Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.4f);
    EXPECT_FLOAT_EQ(capsule->Height(), 1.8f);
    EXPECT_EQ(capsule->Direction(), Engine::CapsuleDirection::Y);
    EXPECT_TRUE(Find("Runner")->GetComponent<Engine::Rigidbody>()->IsKinematic());
    EXPECT_EQ(Find("Gate")->GetComponent<Engine::BoxCollider>()->Size(), Vector3(4, 3, 0.2f));
    EXPECT_FLOAT_EQ(Find("Coin")->GetComponent<Engine::SphereCollider>()->Radius(), 0.25f);

    Engine::Physics& physics = Engine::Physics::Of(GetWorld());
    // The mask keeps out the Runner's own capsule, which surrounds the start of the cast and is
    // not on the Gate layer.
    const auto gate = physics.SphereCast({0, 1, 0}, 1, {0, 0, 1}, 100, Engine::LayerMask::GetMask({"Gate"}));
    ASSERT_TRUE(gate.has_value());
    EXPECT_EQ(gate->collider->Name(), "Gate");
    // Starts at z 30, already past the gate at z 20. The coin's local centre lifts it to (0, 1.5,
    // 40), so the ray meets it at 10 - 0.25 = 9.75.
    const auto coin = physics.Raycast({0, 1.5f, 30}, {0, 0, 1});
    ASSERT_TRUE(coin.has_value());
    EXPECT_EQ(coin->collider->Name(), "Coin");
    EXPECT_NEAR(coin->distance, 9.75f, 1e-4f);
}

TEST_F(ColliderContentTest, BadSizesAreReportedAndMadeSafe) {
    // Has to exist before the load, since the errors are logged while the scene is read.
    Engine::LogCapture log;
    ASSERT_NE(LoadSceneJson(R"({"objects": [
        {"id": 1, "name": "Broken", "components": [
            {"type": "SphereCollider", "m_radius": -2},
            {"type": "BoxCollider", "m_size": [1, -3, 1]},
            {"type": "Rigidbody", "m_mass": 0}]}
    ]})"),
              nullptr);
    Engine::GameObject* broken = Find("Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "SphereCollider on 'Broken': m_radius"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "BoxCollider on 'Broken': m_size"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Rigidbody on 'Broken': m_mass"));
    // Each bad value is replaced differently: radius -2 becomes 0, the size loses its sign so -3
    // becomes 3, and mass 0 becomes 1.
    EXPECT_FLOAT_EQ(broken->GetComponent<Engine::SphereCollider>()->Radius(), 0.0f);
    EXPECT_EQ(broken->GetComponent<Engine::BoxCollider>()->Size(), Vector3(1, 3, 1));
    EXPECT_FLOAT_EQ(broken->GetComponent<Engine::Rigidbody>()->Mass(), 1.0f);
}

}  // namespace
