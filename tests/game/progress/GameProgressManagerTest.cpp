#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/registry/Zemble.h"
#include "game/flow/FlowRegistration.h"
#include "game/flow/GameManager.h"
#include "game/progress/BucketGameplaySubmodule.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/ProgressRegistration.h"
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
    }
    void SetUp() override {
        GameProgressManager::LevelCompleted.Add(this, [this] { ++m_levelsCompleted; });
    }
    void TearDown() override { GameProgressManager::LevelCompleted.RemoveAll(this); }

    int m_levelsCompleted = 0;
};

TEST_F(GameProgressManagerTest, CompletingStagesAdvancesAndSavesTheCounters) {
    struct Case {
        int levelSize;
        std::vector<bool> results;  // one per CompleteStage call, from level 0 stage 0
        int level, stage, levelsCompleted;
    };
    const Case cases[] = {
        {3, {false, false, true}, 1, 0, 1},
        {5, {false, false, false, false, true, false}, 1, 1, 1},
        {1, {true, true}, 2, 0, 2},
        {0, {false, false, false}, 0, 3, 0},  // no level size: a level never completes
        {-1, {false, false}, 0, 2, 0},
    };
    for (const Case& c : cases) {
        GameProgressManager& progress = *GameProgressManager::Instance();
        progress.OverrideLevel(0);
        progress.OverrideStage(0);
        m_levelsCompleted = 0;
        std::vector<bool> results;
        for (std::size_t i = 0; i < c.results.size(); ++i) results.push_back(progress.CompleteStage(c.levelSize, -1));

        const std::string what = "level size " + std::to_string(c.levelSize);
        EXPECT_EQ(results, c.results) << what;
        EXPECT_EQ(GameProgressManager::CurrentLevel(), c.level) << what;
        EXPECT_EQ(GameProgressManager::CurrentStage(), c.stage) << what;
        EXPECT_EQ(Zemble::GetInt(kLevelKey, -1), c.level) << what;
        EXPECT_EQ(Zemble::GetInt(kStageKey, -1), c.stage) << what;
        EXPECT_EQ(m_levelsCompleted, c.levelsCompleted) << what;
    }
}

TEST_F(GameProgressManagerTest, TheCountersAreReadFromTheSaveDataOnce) {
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
    GameManager& game = *GameManager::Instance();
    for (int i = 0; i < 5; ++i) game.StageComplete();
    EXPECT_EQ(m_levelsCompleted, 1);
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 1);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 0);

    // An empty life cycle never completes a level: the stage just grows.
    m_config->lifeCycleFlow.clear();
    for (int i = 0; i < 7; ++i) game.StageComplete();
    EXPECT_EQ(m_levelsCompleted, 1);
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 1);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 7);
}

}  // namespace
