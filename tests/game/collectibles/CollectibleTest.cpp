#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/collectibles/Collectible.h"
#include "game/collectibles/CollectibleRegistration.h"
#include "game/runner/PlayerController.h"
#include "tests/game/collectibles/CollectibleFixture.h"
#include "tests/game/runner/RunnerFixture.h"

namespace {

using namespace ZBGameplay;
using CollectibleTest::CollectibleFixture;

// An item under a placeholder of the given tag, with a runner object to fly to.
class CollectibleBehaviour : public CollectibleFixture {
protected:
    Collectible& PlaceItem(const char* tag, const Engine::Vector3& at) {
        Engine::GameObject& slot = Create(std::string(tag) + "Slot");
        slot.SetTag(tag);
        slot.GetTransform().SetPosition(at);
        Engine::GameObject* item =
            GetWorld().Instantiate(GetWorld().Content().LoadTemplate("Prefabs/Good"), &slot.GetTransform());
        EXPECT_NE(item, nullptr);
        item->GetTransform().SetLocalScale(Engine::Vector3(0.5f));
        return *item->GetComponent<Collectible>();
    }
};

TEST_F(CollectibleBehaviour, WeightFollowsThePlaceholdersTag) {
    Config().m_collectibleConfig.goodCollectiblesWeight = 0.3f;
    Config().m_collectibleConfig.badCollectiblesWeight = -0.1f;
    Collectible& good = PlaceItem("GoodCollectible", {0, 0, 0});
    Collectible& bad = PlaceItem("BadCollectible", {2, 0, 0});
    Collectible& stray = PlaceItem("Untagged", {4, 0, 0});
    Step(1);  // the tuning is taken at Start
    EXPECT_FLOAT_EQ(good.Weight(), 0.3f);
    EXPECT_FLOAT_EQ(bad.Weight(), -0.1f);
    EXPECT_FLOAT_EQ(stray.Weight(), -0.1f);
}

TEST_F(CollectibleBehaviour, BobsInAWaveAlongTheDepthUntilCollected) {
    CollectibleDataBlock& config = Config().m_collectibleConfig;
    config.sinusoidalAmplitude = 0.5f;
    config.sinusoidalFreq = 0.25f;
    config.sinusoidalOffsetFactor = 1.0f;
    Collectible& near = PlaceItem("GoodCollectible", {0, 0, 0});
    Collectible& far = PlaceItem("GoodCollectible", {0, 0, 1});  // a second further along the wave
    StepSeconds(1.0);
    const float time = GetWorld().Time().CurrentTime();
    const auto expected = [&](float z) { return 0.5f * std::sin(2.0f * 3.14159265f * 0.25f * (time + z)); };
    EXPECT_NEAR(near.GetTransform().LocalPosition().y, expected(0.0f), 1e-4f);
    EXPECT_NEAR(far.GetTransform().LocalPosition().y, expected(1.0f), 1e-4f);
    EXPECT_FLOAT_EQ(near.GetTransform().LocalPosition().x, 0.0f);
}

// Items out of the camera's sight may rest instead of bobbing. Whatever the camera does
// within the speeds cameras keep to, every item it can see stands where bobbing every
// frame would have put it.
class ItemsOutOfSight : public CollectibleBehaviour {
protected:
    ItemsOutOfSight() {
        CollectibleDataBlock& config = Config().m_collectibleConfig;
        config.sinusoidalAmplitude = 0.5f;
        config.sinusoidalFreq = 0.25f;
        config.sinusoidalOffsetFactor = 1.0f;
        Engine::GameObject& eye = Create("Main Camera");
        eye.SetTag(std::string(Engine::Camera::kMainCameraTag));
        m_camera = &eye.AddComponent<Engine::Camera>();
        m_camera->SetFieldOfView(60.0f);
        eye.GetTransform().SetPosition({0, 2, 0});
    }
    // The height bobbing this frame gives an item whose world depth was `depth` before it.
    float Wave(float depth) {
        const CollectibleDataBlock& config = Config().m_collectibleConfig;
        const float phase = GetWorld().Time().CurrentTime() + depth * config.sinusoidalOffsetFactor;
        return config.sinusoidalAmplitude * std::sin(2.0f * std::numbers::pi_v<float> * config.sinusoidalFreq * phase);
    }
    bool Seen(const Collectible& item) {
        const Engine::Transform& eye = m_camera->GetTransform();
        const Engine::Vector3 to = item.GetTransform().Position() - eye.Position();
        const float aspect = m_camera->Aspect();
        const float view =
            std::atan(std::tan(glm::radians(m_camera->FieldOfView()) * 0.5f) * std::sqrt(1.0f + aspect * aspect));
        // Its origin, and 3 units around it (the item's own reach).
        return std::acos(glm::dot(glm::normalize(to), eye.Forward())) -
                   std::asin(std::min(1.0f, 3.0f / glm::length(to))) <
               view;
    }
    // Steps a frame, then checks every item: seen ones must be on the wave; returns how
    // many unseen ones were not.
    int StepAndCheck(const std::vector<Collectible*>& items, const char* what) {
        std::vector<float> depths;
        for (const Collectible* item : items) depths.push_back(item->GetTransform().Position().z);
        Step(1);
        int resting = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const float height = items[i]->GetTransform().LocalPosition().y;
            if (Seen(*items[i])) {
                EXPECT_FLOAT_EQ(height, Wave(depths[i])) << what << ", item " << i;
            } else if (height != Wave(depths[i])) {
                ++resting;
            }
        }
        return resting;
    }
    Engine::Camera* m_camera = nullptr;
};

TEST_F(ItemsOutOfSight, RestWhileUnseenAndAreOnTheWaveWheneverSeen) {
    std::vector<Collectible*> items;
    for (int z = -90; z <= 90; z += 6)
        items.push_back(&PlaceItem("GoodCollectible", {static_cast<float>(z % 4) * 2.0f, 0, static_cast<float>(z)}));
    Engine::Transform& eye = m_camera->GetTransform();
    int resting = 0;
    // Look ahead, turn round at 60 degrees a second while backing off, and look back.
    for (int frame = 0; frame < 120; ++frame) resting += StepAndCheck(items, "looking ahead");
    ASSERT_GT(resting, 0) << "no item rested: the check below would prove nothing";
    for (int frame = 0; frame < 180; ++frame) {
        eye.SetRotation(Engine::Euler(0, static_cast<float>(frame), 0));
        eye.SetPosition(eye.Position() - Engine::Vector3(0, 0, 0.05f));
        resting += StepAndCheck(items, "turning round");
    }
    for (int frame = 0; frame < 60; ++frame) (void)StepAndCheck(items, "looking back");
}

// An item under a tilted parent moves along the depth as it bobs, and one whose parent
// moves meets the wave elsewhere: they bob every frame, seen or not.
TEST_F(ItemsOutOfSight, ItemsWhoseDepthCouldChangeBobEveryFrame) {
    Collectible& tilted = PlaceItem("GoodCollectible", {0, 0, -40});
    tilted.GetTransform().Parent()->SetRotation(Engine::Euler(30, 0, 0));
    Collectible& carried = PlaceItem("GoodCollectible", {4, 0, -40});
    Step(60);
    for (int frame = 0; frame < 120; ++frame) {
        if (frame % 7 == 0) carried.GetTransform().Parent()->Translate({0, 0, 0.3f});
        const float tiltedDepth = tilted.GetTransform().Position().z;
        const float carriedDepth = carried.GetTransform().Position().z;
        Step(1);
        ASSERT_FALSE(Seen(tilted));
        EXPECT_FLOAT_EQ(tilted.GetTransform().LocalPosition().y, Wave(tiltedDepth)) << "frame " << frame;
        if (frame % 7 == 0) {
            EXPECT_FLOAT_EQ(carried.GetTransform().LocalPosition().y, Wave(carriedDepth)) << "frame " << frame;
        }
    }
}

// The runner meeting items on its path.
class RunnerPicksUpItems : public RunnerTest::RunnerFixture {
protected:
    RunnerPicksUpItems() {
        RegisterCollectibleTypes();
        WriteResource("Prefabs/Item", CollectibleTest::ItemTemplate("Item"));
    }
    Engine::Ref<Engine::GameObject> PlaceItem(const char* tag, float z) {
        Engine::GameObject& slot = Create("Slot");
        slot.SetTag(tag);
        slot.GetTransform().SetPosition({0, 0, z});
        return GetWorld().Instantiate(GetWorld().Content().LoadTemplate("Prefabs/Item"), &slot.GetTransform());
    }
    // Runs the runner into an item standing on its path; the item is gone afterwards.
    float MoralityAfterMeeting(const char* tag) {
        Engine::Ref<Engine::GameObject> item = PlaceItem(tag, 6.0f);
        SpawnRunner();
        Runner().SetMorality(0.0f);
        StartRun();
        StepSeconds(1.5);
        EXPECT_LT(6.0f, Runner().GetTransform().Position().z) << "the runner passed the item";
        StepSeconds(0.5);
        EXPECT_FALSE(item) << "collected and destroyed";
        return Runner().morality();
    }
};

TEST_F(RunnerPicksUpItems, AGoodItemAddsAThirdOfItsWeight) {
    EXPECT_NEAR(MoralityAfterMeeting("GoodCollectible"), 0.2f / 3.0f, 1e-5f);
}

TEST_F(RunnerPicksUpItems, ABadItemTakesAThirdOfItsWeight) {
    EXPECT_NEAR(MoralityAfterMeeting("BadCollectible"), -0.2f / 3.0f, 1e-5f);
}

TEST_F(RunnerPicksUpItems, CollectShrinksItIntoTheRunnerWithAnEffectAndDestroysIt) {
    WriteResource("Prefabs/Fx", R"({"name": "GoodFx"})");
    WriteResource("Prefabs/FxBad", R"({"name": "BadFx"})");
    Config().vfx.collectablePickUp = GetWorld().Content().LoadTemplate("Prefabs/Fx");
    Config().vfx.collectablePickUpBad = GetWorld().Content().LoadTemplate("Prefabs/FxBad");
    Config().m_collectibleConfig.collectableCollectAnimTime = 0.2f;
    Engine::Ref<Engine::GameObject> placed = PlaceItem("BadCollectible", -10.0f);
    SpawnRunner();  // standing at the path's start, z = 0
    Collectible& item = *placed->GetComponent<Collectible>();
    item.GetTransform().SetLocalScale(Engine::Vector3(0.5f));
    const Engine::Vector3 start = item.GetTransform().Position();
    Engine::Ref<Engine::GameObject> itemObject(&item.GetGameObject());

    item.Collect();
    EXPECT_TRUE(item.IsCollecting());
    EXPECT_FALSE(item.GetComponent<Engine::SphereCollider>()->Enabled());
    Engine::Ref<Engine::GameObject> effect(Find("BadFx"));
    ASSERT_TRUE(effect);
    EXPECT_EQ(Find("GoodFx"), nullptr);
    EXPECT_NEAR(glm::length(effect->GetTransform().Position() - start), 0.0f, 1e-5f);

    Step(6);  // 0.1 s: on the way, smaller
    ASSERT_TRUE(itemObject);
    const float halfway = itemObject->GetTransform().LocalScale().x;
    const float z = itemObject->GetTransform().Position().z;
    EXPECT_LT(halfway, 0.5f);
    EXPECT_GT(halfway, 0.0f);
    EXPECT_GT(z, start.z);
    EXPECT_LT(z, 0.0f);

    Step(12);
    EXPECT_FALSE(itemObject);
    EXPECT_TRUE(effect);  // the effect stays for two seconds
    StepSeconds(2.0);
    EXPECT_FALSE(effect);
}

TEST_F(RunnerPicksUpItems, AnItemAlreadyBeingCollectedCountsOnce) {
    Engine::Ref<Engine::GameObject> item = PlaceItem("GoodCollectible", 6.0f);
    SpawnRunner();
    Runner().SetMorality(0.0f);
    StartRun();
    item->GetComponent<Collectible>()->Collect();  // on its way already; its trigger is off
    // Even with its trigger switched back on, the runner's meeting does nothing.
    item->GetComponent<Engine::SphereCollider>()->SetEnabled(true);
    item->GetTransform().SetPosition(Runner().GetTransform().Position());
    Step(2);
    EXPECT_FLOAT_EQ(Runner().morality(), 0.0f);
}

}  // namespace
