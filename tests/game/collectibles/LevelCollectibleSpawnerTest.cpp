/*
 * Checks how the shared LevelCollectibleSpawner chooses a pair when a start or restart event
 * arrives. The draw tests set the configured groups and the progress, send an event and read the
 * result back at once, without stepping a frame. Limited stages and failed draws are covered too,
 * one failure as seen by a waiting chunk, and the last test checks the index function for levels
 * beyond the list.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/collectibles/ChunkCollectibleSpawner.h"
#include "game/collectibles/LevelCollectibleSpawner.h"
#include "game/events/GameplayEvents.h"
#include "tests/game/collectibles/CollectibleFixture.h"

namespace {

using namespace ZBGameplay;
using CollectibleTest::CollectibleFixture;

class LevelCollectibleSpawnerTest : public CollectibleFixture {
protected:
    LevelCollectibleSpawnerTest() { LevelCollectibleSpawner::Instance(); }  // listening from the start

    // A first level whose five stages each offer one group of their own pair, and a
    // fallback group with another pair.
    void ConfigureLevels() {
        CollectablesList level;
        // One group with one pair per stage leaves the random draw no choice. The pairs use the
        // same templates but are separate objects, so the pointer shows which stage was drawn
        // from.
        for (int stage = 0; stage < 5; ++stage) {
            m_stagePairs.push_back(Pair());
            level.collectableGroups.push_back({{Group({m_stagePairs.back()})}});
        }
        Config().levelCollectables = {level};
        m_fallbackPair = Pair();
        Config().fallbackCollectables = {Group({m_fallbackPair})};
    }

    LevelCollectibleSpawner& Spawner() { return *LevelCollectibleSpawner::Instance(); }

    // Indexed by stage. ConfigureLevels() appends, so a second call in one test would leave the
    // first call's pairs at those indices.
    std::vector<std::shared_ptr<CollectiblePairSO>> m_stagePairs;
    std::shared_ptr<CollectiblePairSO> m_fallbackPair;
};

TEST_F(LevelCollectibleSpawnerTest, LimitersKeepEarlyStagesOfEarlyLevelsFree) {
    struct Case {
        int levelLimiter, stageLimiter, level, stage;
        bool limited;
    };
    // The cases fit this rule: limited when the level is below the level limiter and stage + 1 is
    // below the stage limiter. With limiters 2/3, level 1 stage 1 gives 1 < 2 and 2 < 3 and is
    // limited, while stage 2 fails on 3 < 3.
    const Case cases[] = {
        {0, 3, 0, 0, false},                       // the defaults: every stage gets collectibles
        {0, 3, 0, 4, false}, {2, 3, 0, 0, true},   // levels 0 and 1 get none in stages 0 and 1 ...
        {2, 3, 1, 1, true},  {2, 3, 1, 2, false},  // ... but do from stage 2
        {2, 3, 0, 4, false}, {2, 3, 2, 0, false},  // nor from level 2
        {5, 1, 0, 0, false},                       // a stage limiter of 1 limits nothing
    };
    ConfigureLevels();
    for (const Case& c : cases) {
        const std::string what = "limiters " + std::to_string(c.levelLimiter) + "/" + std::to_string(c.stageLimiter) +
                                 " level " + std::to_string(c.level) + " stage " + std::to_string(c.stage);
        Config().m_collectibleConfig.collectablesLevelLimiter = c.levelLimiter;
        Config().m_collectibleConfig.collectablesStageLimiter = c.stageLimiter;
        EXPECT_EQ(LevelCollectibleSpawner::IsLimited(Config().collectibleConfig(), c.level, c.stage), c.limited)
            << what;

        SetProgress(c.level, c.stage);
        // Clears the result of the case before, so a pair found below must come from this case's
        // event.
        Spawner().SetCollectiblePair(nullptr);
        GameplayEvents::SendGameStartedEvent();
        EXPECT_EQ(Spawner().CollectiblePair() == nullptr, c.limited) << what;
    }
    EXPECT_EQ(m_log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(LevelCollectibleSpawnerTest, DrawsTheStagesGroupOfTheLevelAndTheFallbackBeyondTheList) {
    ConfigureLevels();
    for (int stage = 0; stage < 5; ++stage) {
        SetProgress(0, stage);
        GameplayEvents::SendRestartGameEvent();
        EXPECT_EQ(Spawner().CollectiblePair(), m_stagePairs[static_cast<std::size_t>(stage)]) << "stage " << stage;
        EXPECT_EQ(Spawner().CollectibleGroup(),
                  Config().levelCollectables[0].collectableGroups[stage].stageCollectableGroups[0]);
    }
    for (int level : {1, 7}) {
        // Stage 2 exists in the configured level, so it is the level alone that leads to the
        // fallback.
        SetProgress(level, 2);
        GameplayEvents::SendGameStartedEvent();
        EXPECT_EQ(Spawner().CollectiblePair(), m_fallbackPair) << "level " << level;
        EXPECT_EQ(Spawner().CollectibleGroup(), Config().fallbackCollectables[0]);
    }
}

TEST_F(LevelCollectibleSpawnerTest, DrawsEveryGroupAndPairOfAListOverManyStarts) {
    auto a = Pair(), b = Pair(), c = Pair();
    Config().fallbackCollectables = {Group({a, b}), Group({c})};
    SetProgress(3, 0);
    // The group is drawn first, then a pair within it: a and b each expect 200 / 2 / 2 = 50 hits
    // and c expects 100. The bounds below lie well under that, so chance alone hardly ever fails
    // the test.
    int seenA = 0, seenB = 0, seenC = 0;
    for (int draw = 0; draw < 200; ++draw) {
        GameplayEvents::SendGameStartedEvent();
        const auto& pair = Spawner().CollectiblePair();
        seenA += pair == a;
        seenB += pair == b;
        seenC += pair == c;
    }
    EXPECT_EQ(seenA + seenB + seenC, 200);
    EXPECT_GT(seenA, 25);  // a quarter each for a and b, half for c
    EXPECT_GT(seenB, 25);
    EXPECT_GT(seenC, 60);
}

TEST_F(LevelCollectibleSpawnerTest, NoGroupLogsOncePerStageAndLeavesNoPairForTheChunks) {
    struct Case {
        const char* what;
        bool emptyGroup;  // a group without pairs, else no groups at all
    };
    for (const Case c : {Case{"no groups", false}, Case{"a group without pairs", true}}) {
        m_log.Clear();
        Config().fallbackCollectables.clear();
        if (c.emptyGroup) Config().fallbackCollectables.push_back(Group({}));
        Spawner().SetCollectiblePair(Pair());  // an earlier stage's pair is not kept
        // The error is logged once per stage, so the second case moves to another stage; on the
        // same one its error could be held back.
        SetProgress(4, c.emptyGroup ? 1 : 0);

        GameplayEvents::SendRestartGameEvent();
        GameplayEvents::SendGameStartedEvent();

        EXPECT_EQ(Spawner().CollectiblePair(), nullptr) << c.what;
        EXPECT_TRUE(Spawner().HasNoPair()) << c.what;
        EXPECT_EQ(m_log.Count(Engine::LogLevel::Error), 1u) << c.what;
        EXPECT_TRUE(m_log.Contains(Engine::LogLevel::Error, LevelCollectibleSpawner::NO_GROUP_ERROR)) << c.what;
    }
}

TEST_F(LevelCollectibleSpawnerTest, ChunksGiveUpOnAFailedDrawAndStayEmpty) {
    SetProgress(0, 0);
    ASSERT_NE(LoadSceneJson(R"({"objects": [{"id": 1, "name": "Chunk",
        "components": [{"type": "ChunkCollectibleSpawner"}],
        "children": [{"id": 2, "name": "Good", "tag": "GoodCollectible"}]}]})"),
              nullptr);
    Step(3);  // a fresh start: the chunk waits for the draw on GameStarted
    auto* chunk = Find("Chunk")->GetComponent<ChunkCollectibleSpawner>();
    EXPECT_TRUE(chunk->IsWaiting());

    GameplayEvents::SendGameStartedEvent();  // no groups configured
    Step(2);
    // A failed draw has to end the wait too, or the chunk would go on waiting for a pair that
    // never comes.
    EXPECT_FALSE(chunk->IsWaiting());
    EXPECT_EQ(Find("Good")->GetTransform().ChildCount(), 0u);
    EXPECT_EQ(m_log.Count(Engine::LogLevel::Error), 1u);
}

// With 4 entries, level 1 keeps its own index. Levels 4, 5 and 6 cycle through the last two: 2 + 0
// % 2 = 2, 2 + 1 % 2 = 3 and 2 + 2 % 2 = 2.
TEST(LevelCollectibleSpawnerLooping, MapsLevelsBeyondTheListOntoItsLastEntries) {
    EXPECT_EQ(LevelCollectibleSpawner::GetLoopedCollectibleGroup(1, 2, 4), 1);
    EXPECT_EQ(LevelCollectibleSpawner::GetLoopedCollectibleGroup(4, 2, 4), 2);
    EXPECT_EQ(LevelCollectibleSpawner::GetLoopedCollectibleGroup(5, 2, 4), 3);
    EXPECT_EQ(LevelCollectibleSpawner::GetLoopedCollectibleGroup(6, 2, 4), 2);
}

}  // namespace
