#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/SphereCollider.h"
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
