/*
 * Loads a small chunk of tagged placeholders and checks what its ChunkCollectibleSpawner puts
 * under them. The item templates come from the shared LevelCollectibleSpawner, so config, progress
 * and any preset pair are in place before the chunk is loaded. Three outcomes are covered: a pair
 * at hand fills the slots, an undrawn pair keeps the chunk waiting for GameStarted, and a limited
 * stage leaves the slots empty without waiting.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/math/Rotation.h"
#include "game/collectibles/ChunkCollectibleSpawner.h"
#include "game/collectibles/Collectible.h"
#include "game/collectibles/LevelCollectibleSpawner.h"
#include "game/events/GameplayEvents.h"
#include "tests/game/collectibles/CollectibleFixture.h"

namespace {

using namespace ZBGameplay;
using CollectibleTest::CollectibleFixture;

// A chunk with a good and a bad placeholder (the bad one nested deeper, turned) and an
// untagged object.
constexpr const char* kChunk = R"({"objects": [{"id": 1, "name": "Chunk", "tag": "BadCollectible",
    "components": [{"type": "ChunkCollectibleSpawner"}],
    "children": [
      {"id": 2, "name": "GoodSlot", "tag": "GoodCollectible", "position": [1.5, 0, 4], "rotation": [0, 30, 0]},
      {"id": 3, "name": "Row", "children": [
        {"id": 4, "name": "BadSlot", "tag": "BadCollectible", "position": [-1.5, 0, 4], "rotation": [0, -60, 0]}]},
      {"id": 5, "name": "Scenery"}]}]})";

class ChunkCollectibleSpawnerTest : public CollectibleFixture {};

// Heading on the ground plane in degrees, from atan2(x, z): a forward of +z gives 0, +x gives 90
// and -z gives 180 or -180. Callers compare the absolute value because both signs of 180 are the
// same heading.
float YawOf(const Engine::Transform& transform) {
    const Engine::Vector3 forward = transform.Forward();
    return glm::degrees(std::atan2(forward.x, forward.z));
}

TEST_F(ChunkCollectibleSpawnerTest, FillsTaggedPlaceholdersTurnedAroundAndGrowsTheItemsIn) {
    Config().m_collectibleConfig.collectableScaleFactor = 0.5f;
    Config().m_collectibleConfig.collectableSpawnAnimTime = 1.0f;
    LevelCollectibleSpawner::Instance()->SetCollectiblePair(Pair());  // drawn on restart
    ASSERT_NE(LoadSceneJson(kChunk), nullptr);
    Step(1);

    Engine::GameObject* chunk = Find("Chunk");
    Engine::Transform& good = Find("GoodSlot")->GetTransform();
    Engine::Transform& bad = Find("BadSlot")->GetTransform();
    ASSERT_EQ(good.ChildCount(), 1u);
    ASSERT_EQ(bad.ChildCount(), 1u);
    EXPECT_EQ(good.GetChild(0).GetGameObject().Name(), "Good");
    EXPECT_EQ(bad.GetChild(0).GetGameObject().Name(), "Bad");
    // The chunk itself is tagged too: it counts as a placeholder.
    ASSERT_EQ(chunk->GetTransform().ChildCount(), 4u);
    // Index 3 comes right after the three children from the JSON: GoodSlot, Row and Scenery.
    EXPECT_EQ(chunk->GetTransform().GetChild(3).GetGameObject().Name(), "Bad");
    EXPECT_EQ(Find("Scenery")->GetTransform().ChildCount(), 0u);

    // The slots start at yaws of 30 and -60 but both end at 180, so the turn is set outright;
    // adding half a turn would have left them at -150 and 120.
    for (Engine::Transform* slot : {&good, &bad}) {
        EXPECT_NEAR(std::fabs(YawOf(*slot)), 180.0f, 1e-3f) << slot->GetGameObject().Name();
        const Engine::Transform& item = slot->GetChild(0);
        // At the placeholder's origin, bobbing only up and down.
        EXPECT_FLOAT_EQ(item.LocalPosition().x, 0.0f);
        EXPECT_FLOAT_EQ(item.LocalPosition().z, 0.0f);
        EXPECT_LE(std::fabs(item.LocalPosition().y), 0.2f);
        EXPECT_LT(item.LocalScale().x, 0.5f);
    }

    StepSeconds(0.5);
    const float mid = good.GetChild(0).LocalScale().x;
    EXPECT_GT(mid, 0.0f);
    // With the 0.5 seconds before, this makes 1.1 seconds, beyond the growth time of 1 second, so
    // the scale must have settled at the full factor.
    StepSeconds(0.6);
    for (Engine::Transform* slot : {&good, &bad}) {
        const Engine::Vector3 scale = slot->GetChild(0).LocalScale();
        EXPECT_FLOAT_EQ(scale.x, 0.5f);
        EXPECT_FLOAT_EQ(scale.y, 0.5f);
        EXPECT_FLOAT_EQ(scale.z, 0.5f);
        // No local turn of its own: the item faces as its placeholder does.
        EXPECT_NEAR(std::fabs(YawOf(slot->GetChild(0))), 180.0f, 1e-3f);
    }
    EXPECT_EQ(m_log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(ChunkCollectibleSpawnerTest, AFreshStartWaitsForTheDrawOnGameStarted) {
    Config().fallbackCollectables = {Group({Pair()})};
    SetProgress(0, 0);
    LevelCollectibleSpawner::Instance();
    ASSERT_NE(LoadSceneJson(kChunk), nullptr);
    Step(5);
    auto* chunk = Find("Chunk")->GetComponent<ChunkCollectibleSpawner>();
    EXPECT_TRUE(chunk->IsWaiting());
    EXPECT_EQ(Find("GoodSlot")->GetTransform().ChildCount(), 0u);

    GameplayEvents::SendGameStartedEvent();
    Step(1);
    EXPECT_FALSE(chunk->IsWaiting());
    EXPECT_EQ(Find("GoodSlot")->GetTransform().ChildCount(), 1u);
    EXPECT_EQ(Find("BadSlot")->GetTransform().ChildCount(), 1u);
}

TEST_F(ChunkCollectibleSpawnerTest, LimitedStagesStayEmptyEvenWithAPair) {
    Config().m_collectibleConfig.collectablesLevelLimiter = 2;
    // Level 1 is below the level limiter of 2, and stage 1 is among those the default stage
    // limiter keeps free, so the stage is limited although a pair is set.
    SetProgress(1, 1);
    LevelCollectibleSpawner::Instance()->SetCollectiblePair(Pair());
    ASSERT_NE(LoadSceneJson(kChunk), nullptr);
    Step(2);
    // Empty slots alone would also fit a chunk that is still waiting, so this check tells the two
    // apart.
    EXPECT_FALSE(Find("Chunk")->GetComponent<ChunkCollectibleSpawner>()->IsWaiting());
    EXPECT_EQ(Find("GoodSlot")->GetTransform().ChildCount(), 0u);
}

}  // namespace
