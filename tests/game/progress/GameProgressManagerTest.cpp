/*
 * Checks how GameProgressManager turns completed stages into levels, saves both counters through
 * Zemble and keeps them within their limits. The fixture subscribes to LevelCompleted before each
 * test body, so a test can compare the number of events with the counters. Some tests call
 * CompleteStage directly, one goes through GameManager and its life cycle, and others plant values
 * in the store first. Order matters for those: the manager reads the store when it is set up, so a
 * value written later is not seen.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/registry/Zemble.h"
#include "engine/events/Subscription.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/flow/FlowRegistration.h"
#include "game/flow/GameManager.h"
#include "game/progress/BucketGameplaySubmodule.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/ProgressRegistration.h"
#include "game/questions/QuestionsRegistration.h"
#include "tests/game/support/GameServices.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace ZBGameplay;
using ZBCore::Zemble;

const std::string kLevelKey(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL);
const std::string kStageKey(BucketGameplaySubmodule::PROGRESS_MANAGER_STAGE);

class GameProgressManagerTest : public GameTestSupport::GameServices, public TestSupport::WorldFixture {
protected:
    static void SetUpTestSuite() {
        RegisterProgressTypes();
        RegisterFlowTypes();
        RegisterQuestionsTypes();
    }
    void SetUp() override {
        // The event belongs to the class, not to an instance, so subscribing needs no manager. The
        // tests that plant saved values rely on this: the manager must not be set up before their
        // SetInt calls.
        m_onLevelCompleted = GameProgressManager::LevelCompleted.Add(this, [this] { ++m_levelsCompleted; });
    }

    int m_levelsCompleted = 0;
    Engine::Subscription m_onLevelCompleted;
};

TEST_F(GameProgressManagerTest, CompletingStagesAdvancesAndSavesTheCounters) {
    struct Case {
        int levelSize;
        std::vector<bool> results;  // one per CompleteStage call, from level 0 stage 0
        int level, stage, levelsCompleted;
    };
    // CompleteStage returns true when the stage it finishes closes a level. With size 5 and six
    // calls, the first four leave stages 1 to 4, the fifth returns true and gives level 1, stage
    // 0, and the sixth leaves stage 1. With size 1 each call closes a level, so two calls give
    // level 2 and two events.
    const Case cases[] = {
        {3, {false, false, true}, 1, 0, 1},
        {5, {false, false, false, false, true, false}, 1, 1, 1},
        {1, {true, true}, 2, 0, 2},
        {0, {false, false, false}, 0, 3, 0},  // no level size: a level never completes
        {-1, {false, false}, 0, 2, 0},
    };
    for (const Case& c : cases) {
        GameProgressManager& progress = *GameProgressManager::Instance();
        // The same manager serves all the rows, so counters and event count go back to zero here;
        // otherwise a row would start where the one before it ended.
        progress.OverrideLevel(0);
        progress.OverrideStage(0);
        m_levelsCompleted = 0;
        std::vector<bool> results;
        for (std::size_t i = 0; i < c.results.size(); ++i) results.push_back(progress.CompleteStage(c.levelSize, -1));

        const std::string what = "level size " + std::to_string(c.levelSize);
        EXPECT_EQ(results, c.results) << what;
        EXPECT_EQ(GameProgressManager::CurrentLevel(), c.level) << what;
        EXPECT_EQ(GameProgressManager::CurrentStage(), c.stage) << what;
        // The default of -1 matches no expected counter, so a key that was never saved fails the
        // check instead of passing as 0.
        EXPECT_EQ(Zemble::GetInt(kLevelKey, -1), c.level) << what;
        EXPECT_EQ(Zemble::GetInt(kStageKey, -1), c.stage) << what;
        EXPECT_EQ(m_levelsCompleted, c.levelsCompleted) << what;
    }
}

TEST_F(GameProgressManagerTest, TheCountersAreReadFromTheSaveDataOnce) {
    // Both values must be in the store before the CurrentLevel call below, which is this test's
    // first use of the manager and makes it read them.
    Zemble::SetInt(kLevelKey, 4);
    Zemble::SetInt(kStageKey, 2);
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 4);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 2);
    Zemble::SetInt(kStageKey, 0);  // only set-up reads the store
    EXPECT_EQ(GameProgressManager::CurrentStage(), 2);
    GameProgressManager::Instance()->StartStage();
    GameProgressManager::Instance()->FailStage(-1);
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 4) << "start and failure change no counter";
    EXPECT_EQ(GameProgressManager::CurrentStage(), 2);
}

TEST_F(GameProgressManagerTest, TheSessionCompletesALevelAfterEveryStageOfTheLifeCycle) {
    // The capture has to exist before Instance() is called, because the missing screen is logged
    // while the session is being set up.
    Engine::LogCapture log;
    GameManager& game = *GameManager::Instance();
    // This content has no screens: the session says so and carries on.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "screen template not found: Prefabs/Screens/StartScreen"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    // Five calls give one level and leave stage 0, so the level size taken from the life cycle is
    // five; with a size of three the stage would end at 2.
    for (int i = 0; i < 5; ++i) game.StageComplete();
    EXPECT_EQ(m_levelsCompleted, 1);
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 1);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 0);

    // An empty life cycle never completes a level: the stage just grows.
    m_config->lifeCycleFlow.clear();
    // Seven calls are more than the former five stages. If the session had kept the old size, they
    // would give level 2, stage 2 and a second event; instead the cleared flow takes effect at
    // once.
    for (int i = 0; i < 7; ++i) game.StageComplete();
    EXPECT_EQ(m_levelsCompleted, 1);
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 1);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 7);
}

// A damaged or edited save: the level is logged once, brought into range and saved
// so; the counters then stop at their limits instead of overflowing.
TEST_F(GameProgressManagerTest, ASavedLevelOutOfRangeIsLoggedOnceAndBroughtIntoRange) {
    struct Case {
        int saved;
        int level;
    };
    // 0 and MAX_LEVEL are the ends of the range and must pass unchanged and unlogged. Their
    // neighbours -1 and MAX_LEVEL + 1 are the first values to be corrected, and the INT rows are
    // the furthest ones.
    const Case cases[] = {
        {0, 0},
        {GameProgressManager::MAX_LEVEL, GameProgressManager::MAX_LEVEL},
        {GameProgressManager::MAX_LEVEL + 1, GameProgressManager::MAX_LEVEL},
        {INT_MAX, GameProgressManager::MAX_LEVEL},
        {-1, 0},
        {-3, 0},
        {INT_MIN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("saved level " + std::to_string(c.saved));
        // A new manager reads the save (the old one is gone at the end of the frame).
        if (GameProgressManager::Exist()) Engine::Object::Destroy(&GameProgressManager::Instance()->GetGameObject());
        // Destroy takes effect at the end of a frame, so a frame has to run before the next read;
        // until then the old manager would still answer with the level of the previous row.
        Step();
        Zemble::SetInt(kLevelKey, c.saved);
        // A new capture for each row starts the error count at zero, and it must be in place
        // before the first CurrentLevel call, which triggers the correction.
        Engine::LogCapture log;
        EXPECT_EQ(GameProgressManager::CurrentLevel(), c.level);
        // The second read is there for the log count below: a correction repeated on every read
        // would log two errors instead of one.
        EXPECT_EQ(GameProgressManager::CurrentLevel(), c.level);
        const bool outOfRange = c.saved != c.level;
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), outOfRange ? 1u : 0u);
        if (outOfRange) {
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, std::to_string(c.saved)));
        }
        EXPECT_EQ(Zemble::GetInt(kLevelKey, -1), c.level) << "the corrected level is saved";
    }
}

TEST_F(GameProgressManagerTest, TheCountersStopAtTheirLimits) {
    GameProgressManager& progress = *GameProgressManager::Instance();
    Engine::LogCapture log;
    progress.OverrideLevel(GameProgressManager::MAX_LEVEL);
    progress.OverrideStage(2);
    // Stage 2 is the last of three, so the call still returns true and takes the stage back to 0,
    // although the level has no room to advance.
    EXPECT_TRUE(progress.CompleteStage(3, -1));
    EXPECT_EQ(GameProgressManager::CurrentLevel(), GameProgressManager::MAX_LEVEL);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 0);

    progress.OverrideStage(GameProgressManager::MAX_STAGE);
    EXPECT_FALSE(progress.CompleteStage(0, -1));  // no level size: the stage only counts
    EXPECT_EQ(GameProgressManager::CurrentStage(), GameProgressManager::MAX_STAGE);
    // Counting up against a limit is normal play and logs nothing; the errors counted at the end
    // all come from the overrides that follow.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);

    for (const int stage : {INT_MIN, -1}) {
        progress.OverrideStage(stage);
        EXPECT_EQ(GameProgressManager::CurrentStage(), 0);
    }
    progress.OverrideStage(INT_MAX);
    EXPECT_EQ(GameProgressManager::CurrentStage(), GameProgressManager::MAX_STAGE);
    progress.OverrideLevel(INT_MIN);
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 0);
    // The capture spans the whole test, so this is a total: one error for each override out of
    // range, three for stages (INT_MIN, -1, INT_MAX) and one for the level.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 4u);
}

}  // namespace
