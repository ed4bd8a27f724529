/*
 * Takes a game session from stored progress to a generated stage, through a run and its end, to
 * the restart, and checks state and logged errors on the way. Most tests write level lists and
 * scenes, call LoadManagers, step frames until a level is generated, and then act as the player by
 * calling GameManager::StartGame. Progress travels through stored Zemble values, and the managers,
 * catalogues and events are static, so whatever a test registers or installs there has to be taken
 * out again. A parameterized suite at the end repeats the loading with stage numbers that lie
 * outside the life cycle.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/registry/Zemble.h"
#include "core/registry/Zezarude.h"
#include "engine/log/Log.h"
#include "engine/paths/PathSpline.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayerManager.h"
#include "game/jobs/JobTreeData.h"
#include "game/progress/BucketGameplay.h"
#include "game/progress/BucketGameplaySubmodule.h"
#include "game/progress/GameProgressManager.h"
#include "game/questions/Questions.h"
#include "game/questions/QuestionsRegistration.h"
#include "game/scenes/SceneHandler.h"
#include "tests/game/support/FlowFixture.h"

namespace {

using namespace ZBGameplay;
using Engine::LogLevel;

class GameSessionTest : public GameTestSupport::FlowFixture {
protected:
    // The base fixture is set up first. Both listeners are registered under `this`, the key by
    // which TearDown finds them again.
    void SetUp() override {
        FlowFixture::SetUp();
        GameplayEvents::GameStarted.Add(this, [this] { ++m_gamesStarted; });
        GameplayEvents::StageComplete.Add(this, [this] { ++m_stagesCompleted; });
    }
    // The lambdas capture the fixture, and the events outlive it, so listeners go before the base
    // is torn down. RestartedGame is cleared here too, because one test adds a listener to it and
    // leaves the removal to this method.
    void TearDown() override {
        GameplayEvents::GameStarted.RemoveAll(this);
        GameplayEvents::StageComplete.RemoveAll(this);
        GameplayEvents::RestartedGame.RemoveAll(this);
        FlowFixture::TearDown();
    }

    // GoogleTest builds a new fixture object for each test, so both counts start from zero every
    // time.
    int m_gamesStarted = 0;
    int m_stagesCompleted = 0;
};

TEST_F(GameSessionTest, TheGlobalStageIndexPicksTheScenesAndTheScenarioKey) {
    // Level 2, stage 3 with five stages per life: global stage 13.
    std::vector<std::string> names;
    // Each name carries its own index, so the scene that was picked shows which index was
    // computed. Twenty names are enough to contain entry 13.
    for (int i = 0; i < 20; ++i) names.push_back("Scene" + std::to_string(i));
    WriteResource("Levels/Test", GameTestSupport::LevelListJson(names));
    ZBCore::Zemble::SetInt(std::string(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL), 2);
    ZBCore::Zemble::SetInt(std::string(BucketGameplaySubmodule::PROGRESS_MANAGER_STAGE), 3);
    LoadManagers();
    // A single step is enough, because only the chosen key and scene list are checked. None of the
    // listed scenes is written, so there is no stage to wait for.
    Step();

    // Fatal on purpose: the next line dereferences the optional. The expected key is l13s0 because
    // 2 * 5 + 3 = 13, while the stage type follows from stage 3 within the life.
    ASSERT_TRUE(LevelManager::Instance()->LoadedScenarioKey().has_value());
    EXPECT_EQ(*LevelManager::Instance()->LoadedScenarioKey(), "l13s0");
    EXPECT_EQ(SceneHandler::Instance()->GetScenesForScenario("l13s0"), std::vector<std::string>{"Scene13"});
    EXPECT_EQ(LevelManager::Instance()->currentStageType(), StageType::ADULT);
}

// Three paths give the order 2, 1, 0 and two paths give 2, 0, leaving out the middle index. Any
// other count tried here gives an empty list and an error naming the current job.
TEST_F(GameSessionTest, ABranchOrderExistsForTwoAndThreePathsOnly) {
    ZBCore::Zemble::SetString(std::string(BucketGameplay::CURRENT_JOB), "Jobs.Nerd");
    struct Case {
        int paths;
        std::vector<std::int32_t> order;
    };
    for (const Case& c : {Case{3, {2, 1, 0}}, Case{2, {2, 0}}, Case{1, {}}, Case{4, {}}, Case{0, {}}}) {
        // Without clearing, the error logged for one path would still be there for four and zero
        // paths, and those cases would pass even if they logged nothing.
        m_log.Clear();
        EXPECT_EQ(GameManager::Instance()->GetPossibleJobPathsList(c.paths), c.order) << c.paths << " paths";
        // Compares two booleans, so the error must be present for an empty order and absent for a
        // filled one.
        EXPECT_EQ(m_log.Contains(LogLevel::Error, "Not enough paths specified in tree after: Jobs.Nerd job"),
                  c.order.empty())
            << c.paths << " paths";
    }
}

TEST_F(GameSessionTest, AStageWithoutASpawnPointIsStillGenerated) {
    // The last argument leaves out the spawn point; two chunks are written so that there is still
    // one joint to check.
    WriteScene("Stage", GameTestSupport::StageJson("Stage", 2, false));
    WriteResource("Levels/Test", GameTestSupport::LevelListJson({"Stage"}));
    LoadManagers();
    StepUntilGenerated();

    EXPECT_EQ(m_levelsGenerated, 1);
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, "No spawn point found - Set one up on start chunk"));
    EXPECT_EQ(PlayerManager::Instance()->SpawnedPlayer(), nullptr);
    // Two chunks have one joint, so the single connection shows that the chunks were joined
    // although no runner could be placed.
    EXPECT_EQ(ConnectionNames().size(), 1u);
}

TEST_F(GameSessionTest, AStageWithoutChunksHasNoPathButDoesNotStopTheSession) {
    // Zero chunks means no spline at all. The generated count must still rise, or
    // StepUntilGenerated would have nothing to wait for.
    WriteScene("Empty", GameTestSupport::StageJson("Empty", 0, false));
    WriteResource("Levels/Test", GameTestSupport::LevelListJson({"Empty"}));
    LoadManagers();
    StepUntilGenerated();

    EXPECT_EQ(m_levelsGenerated, 1);
    EXPECT_EQ(GameManager::Instance()->levelSpline(), nullptr);
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, "registered no path chunk"));
    EXPECT_TRUE(ConnectionNames().empty());
}

// Walks through three attempts at one stage: a failed load, a touch that loads and fails again,
// and a touch after the scene has been written. StartGame therefore has two outcomes, loading when
// no level is loaded and running when one is.
TEST_F(GameSessionTest, AStageThatCannotBePlayedKeepsTheStartScreenAndATouchLoadsItAgain) {
    WriteResource("Levels/Test", GameTestSupport::LevelListJson({"Stage"}));  // the scene itself is missing
    LoadManagers();
    StepUntilGenerated();
    GameManager& game = *GameManager::Instance();
    // The generated count has gone up even though no level is loaded: it counts finished attempts,
    // not playable stages. LevelLoaded is what tells the two apart.
    EXPECT_FALSE(game.LevelLoaded());
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, "scenes/Stage.json: no scene \"Stage\""));
    EXPECT_TRUE(m_log.Contains(LogLevel::Error,
                               "this stage cannot be played: scenes not loaded (Stage), no path, "
                               "no runner - the start screen stays"));

    // The touch does not start a run that could never finish; it loads the stage again,
    // and a stage that fails again is not reported twice.
    game.StartGame();
    EXPECT_FALSE(game.GameRunning());
    StepUntilGenerated();
    EXPECT_EQ(m_levelsGenerated, 2);
    EXPECT_EQ(m_gamesStarted, 0);
    std::size_t reports = 0;
    // The comparison yields a bool, which adds 1 for a matching line and 0 otherwise. The log is
    // not cleared between the two attempts, so a repeated report would make the sum 2.
    for (const Engine::LogLine& line : m_log.Lines())
        reports += line.message.find("cannot be played") != std::string::npos;
    EXPECT_EQ(reports, 1u);

    // Once the scene is there, the next touch loads it and the one after starts the run.
    WriteScene("Stage", GameTestSupport::StageJson("Stage", 2));
    // No level is loaded yet, so this touch only begins another load; the run needs the second
    // StartGame below.
    game.StartGame();
    StepUntilGenerated();
    ASSERT_TRUE(game.LevelLoaded());
    game.StartGame();
    EXPECT_TRUE(game.GameRunning());
    EXPECT_EQ(m_gamesStarted, 1);
}

TEST_F(GameSessionTest, TheQuestionSpreadsheetIsImportedAtStartUp) {
    ZBGameplay::RegisterQuestionsTypes();
    // Drops any catalogue already installed, so the one examined below has to come from the
    // resource written next.
    Questions::SetInstance(nullptr);
    WriteResource("Questions", R"({"m_spreadsheet": "sheets/q.csv"})");
    WriteResource("QuestionSprites/Heart", "png", ".png");
    const std::filesystem::path sheet = ContentRoot() / "sheets" / "q.csv";
    // Opening an ofstream does not create missing directories, so the folder has to exist first.
    std::filesystem::create_directories(sheet.parent_path());
    // The stream is a temporary, destroyed at the end of the statement, so the sheet is flushed
    // and closed before LoadManagers runs. The row fills all eleven columns: TRUE under baby and
    // three empty fields for child, teen and adult.
    std::ofstream(sheet) << "question,goodAnswer,goodIconName,goodWeight,badAnswer,badIconName,badWeight,baby,child,"
                            "teen,adult\nShare?,Yes,Heart,1,No,Heart,1,TRUE,,,\n";
    LoadManagers();  // no frame has run yet, no gate has asked
    Questions* loaded = GenericConfig<Questions>::Instance();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->IsSetUp());
    EXPECT_EQ(loaded->questionData.size(), 1u);
    // The instance is static and would otherwise carry this one-row catalogue into later tests.
    Questions::SetInstance(nullptr);
}

TEST_F(GameSessionTest, ASecondStartPathIsReportedAndWins) {
    auto& first = Engine::PathSpline::Create(GetWorld(), "First");
    auto& second = Engine::PathSpline::Create(GetWorld(), "Second");
    LevelManager& levels = *LevelManager::Instance();
    // The first call must stay silent, which shows that the error depends on a path being set
    // already. The second call logs it and still replaces the path.
    levels.SetStartSpline(&first);
    EXPECT_FALSE(m_log.Contains(LogLevel::Error, "Start spline already set"));
    levels.SetStartSpline(&second);
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, "Start spline already set - there can only be one start spline"));
    EXPECT_EQ(levels.startSpline(), &second);
}

TEST_F(GameSessionTest, ARunStartsOnlyOnceTheStageIsReadyAndTheConnectionCheckAllows) {
    WriteStages({{"Stage", 2}});
    LoadManagers();
    GameManager& game = *GameManager::Instance();

    game.StartGame();  // still loading: the touch is ignored
    EXPECT_FALSE(game.GameRunning());
    StepUntilGenerated();

    // A refused connection check keeps the start screen.
    ZBCore::Zezarude::Instance().ReleaseAllGroups();
    // Only the save service is passed. The sixth argument, where m_network goes further down,
    // stays null, and with that the connection check refuses the run.
    ZBCore::Zezarude::Instance().InitialiseCoreZezarude(&m_save, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                        nullptr, nullptr);
    ZBCore::Zezarude::Instance().InitialiseAnalyticsZezarude(nullptr, nullptr);
    game.StartGame();
    EXPECT_FALSE(game.GameRunning());
    EXPECT_EQ(m_gamesStarted, 0);

    ZBCore::Zezarude::Instance().ReleaseAllGroups();
    // The same initialisation with m_network as sixth argument. Nothing else differs from the
    // refused attempt, so the run that now starts is due to the connection check.
    ZBCore::Zezarude::Instance().InitialiseCoreZezarude(&m_save, nullptr, nullptr, nullptr, nullptr, &m_network,
                                                        nullptr, nullptr, nullptr);
    ZBCore::Zezarude::Instance().InitialiseAnalyticsZezarude(nullptr, nullptr);
    game.StartGame();
    EXPECT_TRUE(game.GameRunning());
    EXPECT_EQ(m_gamesStarted, 1);
    // No screen template is written in this test. The missing one is logged, but the run has
    // started all the same.
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, "screen template not found: Prefabs/Screens/GameScreen"));

    game.StartGame();  // a second touch does not start it again
    EXPECT_EQ(m_gamesStarted, 1);
}

TEST_F(GameSessionTest, RestartAfterAStageMovesOnToTheNextStage) {
    // The chunk counts differ on purpose: two chunks make one connection and three make two, so
    // the number found later also tells which stage was joined.
    WriteStages({{"StageA", 2}, {"StageB", 3}});
    LoadManagers();
    StepUntilGenerated();
    GameManager& game = *GameManager::Instance();
    game.StartGame();
    // Kept as a Ref rather than a raw pointer, because it is tested again after the runner has
    // been destroyed and must then read as false.
    Engine::Ref<Engine::GameObject> oldRunner = PlayerManager::Instance()->SpawnedPlayer();
    ASSERT_TRUE(oldRunner);

    // Completing the stage moves the progress on and clears both flags at once, but loads nothing.
    // The old scene and runner stay until Restart.
    game.StageComplete();
    EXPECT_FALSE(game.GameRunning());
    EXPECT_FALSE(game.LevelLoaded());
    EXPECT_EQ(m_stagesCompleted, 1);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 1);

    bool sawOldStage = false;
    // The listener runs inside Restart and records whether the old root and runner still exist at
    // that moment. It captures locals by reference, so it must not be called after this test body;
    // TearDown removes it.
    GameplayEvents::RestartedGame.Add(this, [&] { sawOldStage = Find("StageARoot") && oldRunner; });
    game.Restart();
    EXPECT_TRUE(sawOldStage) << "listeners reset before anything is unloaded";
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, "screen template not found: Prefabs/Screens/StartScreen"));

    StepUntilGenerated();
    ASSERT_EQ(m_levelsGenerated, 2);
    EXPECT_FALSE(oldRunner);
    EXPECT_EQ(GetWorld().FindScene("StageA"), nullptr);
    EXPECT_NE(GetWorld().FindScene("StageB"), nullptr);
    EXPECT_EQ(ConnectionNames(), std::vector<std::string>(2, "StageB->StageB Connection"));
    Engine::GameObject* runner = PlayerManager::Instance()->SpawnedPlayer();
    ASSERT_NE(runner, nullptr);
    // Stage 1 of the first life gives 0 * 5 + 1 = 1, hence l1s0.
    EXPECT_EQ(*LevelManager::Instance()->LoadedScenarioKey(), "l1s0");
    EXPECT_TRUE(game.LevelLoaded());
    EXPECT_FALSE(game.GameRunning());
}

// The counterpart of the completed stage: GameOver leaves the progress at stage 0, so the same
// Restart call loads StageA again instead of StageB.
TEST_F(GameSessionTest, AGameOverReportsTheFailureAndRestartReplaysTheStage) {
    WriteStages({{"StageA", 1}, {"StageB", 1}});
    LoadManagers();
    StepUntilGenerated();
    GameManager& game = *GameManager::Instance();
    game.StartGame();
    int gameOvers = 0;
    GameplayEvents::GameOver.Add(this, [&] { ++gameOvers; });
    game.GameOver();
    // Removed at once, since the lambda refers to a local counter and TearDown does not clear this
    // event.
    GameplayEvents::GameOver.RemoveAll(this);

    EXPECT_EQ(gameOvers, 1);
    EXPECT_TRUE(game.GameRunning()) << "a game over leaves the run flags alone";
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, "screen template not found: Prefabs/Screens/GameOverScreen"));

    game.Restart();
    StepUntilGenerated();
    EXPECT_EQ(m_levelsGenerated, 2);
    EXPECT_NE(GetWorld().FindScene("StageA"), nullptr);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 0);
    // GameOver left this flag set, so it is the restart that has cleared it. Without that the
    // StartGame below would count as a second touch.
    EXPECT_FALSE(game.GameRunning());
    game.StartGame();
    EXPECT_TRUE(game.GameRunning()) << "the replayed stage can be started again";
}

// A damaged or edited save with a stage outside the life cycle loaded no stage at
// all; now the stage of the saved job is played, said once and saved so.
struct SavedStageCase {
    // Written to the save before loading; every case uses a value outside 0 to 4.
    int savedStage;
    const char* savedJob;
    int stage;  // the stage played
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter
// when a case fails.
void PrintTo(const SavedStageCase& c, std::ostream* out) {
    *out << "stage " << c.savedStage << " with job " << c.savedJob;
}

// The base already derives from the GoogleTest fixture, so only the parameter interface is added,
// which supplies GetParam.
class SavedStageTest : public GameSessionTest, public ::testing::WithParamInterface<SavedStageCase> {
protected:
    void SetUp() override {
        GameSessionTest::SetUp();
        auto tree = std::make_shared<JobTreeData>();
        // The order matters: each job gets a layer of its own, and the layer's position is the
        // stage expected for that job. Jobs.Nerd sits in the third layer and so belongs to stage
        // 2.
        for (const char* stage : {"Jobs.Baby", "Jobs.PaperBoy", "Jobs.Nerd", "Jobs.Doctor", "Jobs.Retired"}) {
            JobNode node;
            node.name = stage;
            tree->m_layers.push_back({stage, {node}});
        }
        JobTreeData::SetInstance(std::move(tree));
    }
    void TearDown() override {
        JobTreeData::SetInstance(nullptr);
        GameSessionTest::TearDown();
    }
};

TEST_P(SavedStageTest, IsBroughtIntoTheLifeCycle) {
    const SavedStageCase& c = GetParam();
    std::vector<std::string> names;
    // Level 1 begins at index 5 and its last stage is 5 + 4 = 9, so ten names cover every
    // corrected stage.
    for (int i = 0; i < 10; ++i) names.push_back("Scene" + std::to_string(i));
    WriteResource("Levels/Test", GameTestSupport::LevelListJson(names));
    const std::string stageKey(BucketGameplaySubmodule::PROGRESS_MANAGER_STAGE);
    ZBCore::Zemble::SetInt(std::string(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL), 1);
    ZBCore::Zemble::SetInt(stageKey, c.savedStage);
    ZBCore::Zemble::SetString(std::string(BucketGameplay::CURRENT_JOB), c.savedJob);
    // The mentions are counted below, so only lines written from the load onwards may be in the
    // log.
    m_log.Clear();
    LoadManagers();
    Step(3);

    EXPECT_EQ(GameProgressManager::CurrentStage(), c.stage);
    // The fallback of -1 is no valid stage, so a missing key cannot pass for a corrected one.
    EXPECT_EQ(ZBCore::Zemble::GetInt(stageKey, -1), c.stage) << "the corrected stage is saved";
    const std::string expectedKey = "l" + std::to_string(5 + c.stage) + "s0";
    EXPECT_EQ(LevelManager::Instance()->LoadedScenarioKey().value_or("none"), expectedKey);
    EXPECT_EQ(LevelManager::Instance()->currentStageType(), m_config->lifeCycleFlow[static_cast<std::size_t>(c.stage)]);
    // Once, naming the saved value; no "outside the life cycle" at every use.
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, "the saved stage " + std::to_string(c.savedStage) + " is outside"));
    std::size_t mentions = 0;
    for (const Engine::LogLine& line : m_log.Lines()) {
        if (line.message.find("outside the life cycle") != std::string::npos) ++mentions;
    }
    EXPECT_EQ(mentions, 1u);
}

// In the first five cases the job is in the tree and its layer decides, whatever the number was.
// In the last two it is not, and the number goes to the nearer end: -1 becomes 0 and 5 becomes 4.
// The INT_MAX and INT_MIN cases would overflow an int if the raw value entered the index
// arithmetic, as in 5 + INT_MAX.
INSTANTIATE_TEST_SUITE_P(GameSessionTest, SavedStageTest,
                         ::testing::Values(SavedStageCase{5, "Jobs.PaperBoy", 1}, SavedStageCase{7, "Jobs.Nerd", 2},
                                           SavedStageCase{INT_MAX, "Jobs.Doctor", 3},
                                           SavedStageCase{-7, "Jobs.Retired", 4},
                                           SavedStageCase{INT_MIN, "Jobs.PaperBoy", 1},
                                           SavedStageCase{-1, "Jobs.NotInTheTree", 0},
                                           SavedStageCase{5, "Jobs.NotInTheTree", 4}),
                         [](const ::testing::TestParamInfo<SavedStageCase>& info) {
                             // Widened to 64 bits because the negation of INT_MIN does not fit an
                             // int. Test names may not contain a minus sign or a dot, so the sign
                             // is spelled out and `+ 5` skips "Jobs."; -7 with Jobs.Retired
                             // becomes StageMinus7Retired. The job also keeps the two cases with
                             // stage 5 apart, as names must be unique.
                             const std::int64_t saved = info.param.savedStage;
                             return "Stage" + std::string(saved < 0 ? "Minus" : "") +
                                    std::to_string(saved < 0 ? -saved : saved) + (info.param.savedJob + 5);
                         });

}  // namespace
