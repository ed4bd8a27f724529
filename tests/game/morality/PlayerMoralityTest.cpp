/*
 * Follows a runner's morality through a stage and then through a whole life. Each change is added,
 * clamped to -1..1, saved in a list and announced by an event; at the end of the stage the value
 * picks one of the current job's links, and that job becomes the saved current job. The job, its
 * history and the list of changes live in the save data and not in the runner, which is how one
 * PlayerMorality carries on from another. Later tests start from save data that is repeated,
 * unknown to the tree or ahead of the stage counter, and check how it is brought back in order.
 * The last one covers the job name used for analytics.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/registry/Zemble.h"
#include "engine/log/Log.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/FlowRegistration.h"
#include "game/flow/GameManager.h"
#include "game/jobs/JobTreeData.h"
#include "game/morality/JobAnalytics.h"
#include "game/morality/PlayerMorality.h"
#include "game/progress/BucketGameplay.h"
#include "tests/game/jobs/JobTreeFixtures.h"
#include "tests/game/support/GameServices.h"
#include "tests/support/WorldFixture.h"

namespace {

using ZBGameplay::BucketGameplay;
using ZBGameplay::GameplayEvents;
using ZBGameplay::PlayerMorality;

constexpr float kThird = 1.0f / 3.0f;

std::vector<std::string> Strings(std::string_view key) {
    return ZBCore::Zemble::GetList<std::string>(std::string(key));
}
// The fallback "none" is not a job id used in these tests, so a missing entry cannot pass for an
// expected job.
std::string CurrentJob() {
    return ZBCore::Zemble::GetString(std::string(BucketGameplay::CURRENT_JOB), "none");
}
std::vector<float> MoralityChanges() {
    return ZBCore::Zemble::GetList<float>(std::string(BucketGameplay::MORALITY_CHANGES));
}

// Installs the life tree and records each morality event in m_events. The event and the tree
// instance are static, so the destructor has to undo both; a listener left behind would be called
// on a destroyed test.
class PlayerMoralityTest : public GameTestSupport::GameServices, public TestSupport::WorldFixture {
protected:
    PlayerMoralityTest() {
        ZBGameplay::RegisterFlowTypes();
        ZBGameplay::JobTreeData::SetInstance(std::make_shared<ZBGameplay::JobTreeData>(JobTreeTest::LifeTree()));
        GameplayEvents::MoralityChangedEvent.Add(this, &PlayerMoralityTest::OnMoralityChanged);
    }
    ~PlayerMoralityTest() override {
        GameplayEvents::MoralityChangedEvent.Remove(this, &PlayerMoralityTest::OnMoralityChanged);
        ZBGameplay::JobTreeData::SetInstance(nullptr);
    }

    // Keeps the change asked for first and the clamped morality second, in the order in which the
    // events arrive.
    void OnMoralityChanged(float increment, float finalMorality) { m_events.emplace_back(increment, finalMorality); }

    // A runner of this stage: the saved current job, the history started.
    PlayerMorality NewRunner() {
        // A new object has morality 0 and no job until SetupCurrentJob reads the saved one. The
        // two calls after it are static and need no runner: the first puts the initial job into an
        // empty history, the second empties the list of changes left by the last stage.
        PlayerMorality runner;
        runner.SetupCurrentJob();
        PlayerMorality::InitJobsHistoryList();
        PlayerMorality::ResetSavedMorality();
        return runner;
    }

    std::vector<std::pair<float, float>> m_events;
    Engine::LogCapture m_log;
};

TEST_F(PlayerMoralityTest, EveryChangeIsClampedBeforeTheNextOneIsAdded) {
    struct Case {
        const char* name;
        float start;
        std::vector<float> increments;
        std::vector<float> expected;  // the morality after each change
    };
    // Clamping at each step matters for the second row: 0.9 + 0.5 is cut to 1.0, and -0.3 then
    // gives 0.7. Adding everything up first would give 1.1 and end at 1.0.
    const std::vector<Case> cases = {
        {"within range", 0.0f, {0.25f, -0.5f, 0.1f}, {0.25f, -0.25f, -0.15f}},
        {"over the top, then down", 0.0f, {0.9f, 0.5f, -0.3f}, {0.9f, 1.0f, 0.7f}},
        {"under the bottom, then up", -0.8f, {-0.5f, -1.0f, 0.5f}, {-1.0f, -1.0f, -0.5f}},
        {"a good item at 0.98", 0.98f, {0.2f * kThird}, {1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_events.clear();
        PlayerMorality runner;
        // Setting the start value sends no event: m_events was cleared just before, and its size
        // must match the number of increments below.
        runner.SetMorality(c.start);
        // The list outlives the runner, so without this reset the values of the case before would
        // still be in it.
        PlayerMorality::ResetSavedMorality();
        for (float increment : c.increments) runner.ApplyChange(increment);

        EXPECT_FLOAT_EQ(runner.morality(), c.expected.back());
        const std::vector<float> saved = MoralityChanges();
        // The sizes are asserted first because the loop below indexes both lists by the expected
        // count.
        ASSERT_EQ(saved.size(), c.expected.size());
        ASSERT_EQ(m_events.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_FLOAT_EQ(saved[i], c.expected[i]) << "change " << i;
            // The event: the change asked for, and the clamped result.
            EXPECT_FLOAT_EQ(m_events[i].first, c.increments[i]) << "change " << i;
            EXPECT_FLOAT_EQ(m_events[i].second, c.expected[i]) << "change " << i;
        }
    }
}

TEST_F(PlayerMoralityTest, GatesAndItemsMoveByAThirdOfTheirWeight) {
    // The arguments are the gate's weight, whether it is a bad gate, and the multiplier. The
    // result is weight / 3 * multiplier, negated for a bad gate: 0.6 / 3 * 2 = 0.4 becomes -0.4 in
    // the third line.
    EXPECT_FLOAT_EQ(PlayerMorality::GateMoralityChange(1.5f, false, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(PlayerMorality::GateMoralityChange(1.5f, true, 1.0f), -0.5f);
    EXPECT_FLOAT_EQ(PlayerMorality::GateMoralityChange(0.6f, true, 2.0f), -0.4f);
    // A collectible carries its sign in its weight, so there is no flag to pass and no multiplier.
    EXPECT_FLOAT_EQ(PlayerMorality::CollectibleMoralityChange(-0.2f), -0.2f / 3.0f);

    // Fifteen default good items take a runner from 0 to 1.
    PlayerMorality runner;
    // Each item adds 0.2 / 3, about 0.0667, so fourteen reach about 0.933 and the fifteenth
    // arrives at 1.
    for (int i = 0; i < 14; ++i) runner.ApplyCollectible(0.2f);
    EXPECT_LT(runner.morality(), 1.0f);
    runner.ApplyCollectible(0.2f);
    EXPECT_FLOAT_EQ(runner.morality(), 1.0f);
}

TEST_F(PlayerMoralityTest, AGateGroupCountsOnce) {
    // With this multiplier a gate of weight 0.75 moves the morality by 0.75 / 3 * 2 = 0.5.
    m_config->gateMoralityMultiplier = 2.0f;
    // Both groups have the same name on purpose: the runner has to tell them apart by the object
    // and not by what it is called.
    Engine::GameObject& group = Create("GateGroup");
    Engine::GameObject& nextGroup = Create("GateGroup");
    PlayerMorality runner;

    EXPECT_TRUE(runner.ApplyGate(group, 0.75f, false));
    EXPECT_FLOAT_EQ(runner.morality(), 0.5f);
    // The other gate of the same pair, or the same gate again: nothing.
    EXPECT_FALSE(runner.ApplyGate(group, 0.75f, true));
    EXPECT_FALSE(runner.ApplyGate(group, 0.75f, false));
    EXPECT_FLOAT_EQ(runner.morality(), 0.5f);
    // A refused gate leaves no trace, neither an event nor an entry in the saved list.
    EXPECT_EQ(m_events.size(), 1u);
    EXPECT_EQ(MoralityChanges().size(), 1u);

    // A group not yet used counts again. Its bad gate takes 0.5 away, back to 0.
    EXPECT_TRUE(runner.ApplyGate(nextGroup, 0.75f, true));
    EXPECT_FLOAT_EQ(runner.morality(), 0.0f);
    EXPECT_EQ(m_events.size(), 2u);
}

TEST_F(PlayerMoralityTest, ANewRunnerClearsTheStagesMoralityList) {
    PlayerMorality first;
    first.ApplyChange(0.3f);
    first.ApplyChange(0.3f);
    ASSERT_EQ(MoralityChanges().size(), 2u);
    // The list is in the save data, so the first runner's 0.3 and 0.6 would still be there for the
    // second one if NewRunner did not clear it.
    PlayerMorality second = NewRunner();
    EXPECT_TRUE(MoralityChanges().empty());
    EXPECT_FLOAT_EQ(second.morality(), 0.0f);
    second.ApplyChange(-0.1f);
    EXPECT_EQ(MoralityChanges(), std::vector<float>{-0.1f});
}

TEST_F(PlayerMoralityTest, TheBranchOrderPicksTheLinkWithBoundariesGoingTheLessMoralWay) {
    // Link indexes from the least moral to the most moral. The range from -1 to 1 is divided
    // evenly among them: three links are cut at -1/3 and 1/3, two links at 0.
    const std::vector<std::int32_t> three = {2, 1, 0};
    const std::vector<std::int32_t> two = {2, 0};
    struct Case {
        float morality;
        const std::vector<std::int32_t>* order;
        std::int32_t link;
    };
    for (const Case& c : {Case{-1.0f, &three, 2}, Case{-kThird, &three, 2}, Case{-0.33f, &three, 1},
                          Case{0.0f, &three, 1}, Case{0.3f, &three, 1}, Case{0.34f, &three, 0}, Case{1.0f, &three, 0},
                          Case{-1.0f, &two, 2}, Case{0.0f, &two, 2}, Case{0.001f, &two, 0}, Case{1.0f, &two, 0}}) {
        SCOPED_TRACE(testing::Message() << "morality " << c.morality << ", " << c.order->size() << " branches");
        EXPECT_EQ(PlayerMorality::ChooseConnection(c.morality, *c.order), c.link);
    }
    // Without links there is nothing to choose, so the result is empty. Callers must check it
    // before using the value.
    EXPECT_EQ(PlayerMorality::ChooseConnection(0.5f, {}), std::nullopt);
}

TEST_F(PlayerMoralityTest, TheNextJobFollowsTheMoralityAndIsSaved) {
    struct Case {
        const char* name;
        const char* currentJob;
        float morality;
        const char* nextJob;
    };
    // Jobs.Kid has three links, Jobs.Baby two (at 0 and 2).
    for (const Case& c :
         {Case{"three, immoral", "Jobs.Kid", -0.5f, "Jobs.Rebel"},
          Case{"three, neutral", "Jobs.Kid", 0.2f, "Jobs.Teen2"}, Case{"three, moral", "Jobs.Kid", 0.9f, "Jobs.Teen"},
          Case{"two, zero", "Jobs.Baby", 0.0f, "Jobs.Brat"}, Case{"two, moral", "Jobs.Baby", 0.1f, "Jobs.Kid"}}) {
        SCOPED_TRACE(c.name);
        ZBCore::Zemble::SetString(std::string(BucketGameplay::CURRENT_JOB), c.currentJob);
        // The cases share one save, so the history and the encountered list are set back each
        // time. With an earlier case's job still listed as encountered, reaching it again would
        // not count as a new unlock.
        ZBCore::Zemble::SetList<std::string>(std::string(BucketGameplay::JOB_HISTORY), {"Jobs.Baby"});
        ZBCore::Zemble::SetList<std::string>(std::string(BucketGameplay::JOBS_ENCOUNTERED), {});
        PlayerMorality runner = NewRunner();
        ASSERT_NE(runner.CurrentJobNode(), nullptr);
        EXPECT_EQ(runner.CurrentJobId(), c.currentJob);
        // Has to come after NewRunner, since a new runner starts with morality 0.
        runner.SetMorality(c.morality);

        EXPECT_TRUE(runner.TrySetNextJobNode());
        ASSERT_NE(runner.NextJobNode(), nullptr);
        EXPECT_EQ(runner.NextJobNode()->ID(), c.nextJob);
        EXPECT_EQ(CurrentJob(), c.nextJob);
        EXPECT_EQ(Strings(BucketGameplay::JOB_HISTORY).back(), c.nextJob);
        // The encountered list gets the job that was reached, not the one the runner started in.
        EXPECT_EQ(Strings(BucketGameplay::JOBS_ENCOUNTERED), std::vector<std::string>{c.nextJob});
        EXPECT_EQ(ZBGameplay::GameManager::Instance()->NewUnlockedJob(), c.nextJob);
    }
}

TEST_F(PlayerMoralityTest, TheLastStageHasNoNextJob) {
    // This job has no links in the tree. The call then returns false, leaves the next node null
    // and does not touch the saved job.
    ZBCore::Zemble::SetString(std::string(BucketGameplay::CURRENT_JOB), "Jobs.Miser");
    PlayerMorality runner = NewRunner();
    EXPECT_FALSE(runner.TrySetNextJobNode());
    EXPECT_EQ(runner.NextJobNode(), nullptr);
    EXPECT_EQ(CurrentJob(), "Jobs.Miser");
}

TEST_F(PlayerMoralityTest, AJobReachedAgainIsRecordedButNotNewlyUnlocked) {
    // No current job is set here, so the runner starts at the initial job, Jobs.Baby. Morality 1
    // takes it to Jobs.Kid, which is already in this list.
    ZBCore::Zemble::SetList<std::string>(std::string(BucketGameplay::JOBS_ENCOUNTERED), {"Jobs.Kid"});
    // Cleared first, so that an empty value afterwards shows that reaching the job did not
    // announce it as new.
    ZBGameplay::GameManager::Instance()->SetNewUnlockedJob("");
    PlayerMorality runner = NewRunner();
    runner.SetMorality(1.0f);
    ASSERT_TRUE(runner.TrySetNextJobNode());
    EXPECT_EQ(ZBGameplay::GameManager::Instance()->NewUnlockedJob(), "");
    EXPECT_EQ(Strings(BucketGameplay::JOB_HISTORY), (std::vector<std::string>{"Jobs.Baby", "Jobs.Kid"}));
    EXPECT_EQ(Strings(BucketGameplay::JOBS_ENCOUNTERED), std::vector<std::string>{"Jobs.Kid"});
}

TEST_F(PlayerMoralityTest, ARepeatedJobInOneLifeIsReportedAndNotStoredTwice) {
    ZBCore::Zemble::SetList<std::string>(std::string(BucketGameplay::JOB_HISTORY), {"Jobs.Baby", "Jobs.Kid"});
    PlayerMorality runner;
    // The job is already in the history. The duplicate is logged as an error and not appended, yet
    // it still becomes the current job.
    runner.SaveNewJob("Jobs.Kid");
    EXPECT_TRUE(m_log.Contains(Engine::LogLevel::Error, "Bad Setup - Duplicate jobs found in jobs history"));
    EXPECT_EQ(Strings(BucketGameplay::JOB_HISTORY), (std::vector<std::string>{"Jobs.Baby", "Jobs.Kid"}));
    EXPECT_EQ(CurrentJob(), "Jobs.Kid");
}

TEST_F(PlayerMoralityTest, AWholeLifeEndsBackAtTheInitialJobWithItsFiveJobsKept) {
    // One value per stage: -1 leads from Baby to Brat, 0 from Brat to Rebel, 1 from Rebel to
    // Adult, and -0.5 from Adult to Miser. Four moves give a life of five jobs.
    const std::vector<float> moralities = {-1.0f, 0.0f, 1.0f, -0.5f};
    for (float morality : moralities) {
        // A new runner for each stage, as in the game's flow from stage to stage: it finds its job
        // in the save data written by the one before.
        PlayerMorality runner = NewRunner();
        runner.SetMorality(morality);
        ASSERT_TRUE(runner.TrySetNextJobNode());
        runner.ResetJob();  // not the last stage: nothing
    }
    const std::vector<std::string> life = {"Jobs.Baby", "Jobs.Brat", "Jobs.Rebel", "Jobs.Adult", "Jobs.Miser"};
    EXPECT_EQ(Strings(BucketGameplay::JOB_HISTORY), life);
    // Still empty, which shows that the ResetJob calls in the loop did not end the life early.
    EXPECT_TRUE(Strings(BucketGameplay::TEMP_JOB_HISTORY).empty());

    PlayerMorality pensioner = NewRunner();
    EXPECT_EQ(pensioner.CurrentJobId(), "Jobs.Miser");
    EXPECT_FALSE(pensioner.TrySetNextJobNode());
    // With no next job, the reset does its work: the finished history moves to the temporary list,
    // and a new history starts with the initial job, which also becomes the current one.
    pensioner.ResetJob();
    EXPECT_EQ(CurrentJob(), "Jobs.Baby");
    EXPECT_EQ(Strings(BucketGameplay::TEMP_JOB_HISTORY), life);
    EXPECT_EQ(Strings(BucketGameplay::JOB_HISTORY), std::vector<std::string>{"Jobs.Baby"});
    // Every job reached stays encountered.
    EXPECT_EQ(Strings(BucketGameplay::JOBS_ENCOUNTERED),
              (std::vector<std::string>{"Jobs.Brat", "Jobs.Rebel", "Jobs.Adult", "Jobs.Miser"}));
}

TEST_F(PlayerMoralityTest, ASavedJobTheTreeDoesNotKnowStartsANewLife) {
    ZBCore::Zemble::SetString(std::string(BucketGameplay::CURRENT_JOB), "Jobs.Astronaut");
    ZBCore::Zemble::SetList<std::string>(std::string(BucketGameplay::JOB_HISTORY), {"Jobs.Baby", "Jobs.Astronaut"});
    // InitJobsHistoryList is not called here, so the restarted history checked below is the work
    // of SetupCurrentJob alone.
    PlayerMorality runner;
    const ZBGameplay::JobNode* job = runner.SetupCurrentJob();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->ID(), "Jobs.Baby");
    // The error has to name the unknown job, so that a save from a different tree can be
    // recognised in the log.
    EXPECT_TRUE(m_log.Contains(Engine::LogLevel::Error, "Jobs.Astronaut"));
    EXPECT_EQ(CurrentJob(), "Jobs.Baby");
    EXPECT_EQ(Strings(BucketGameplay::JOB_HISTORY), std::vector<std::string>{"Jobs.Baby"});
}

TEST_F(PlayerMoralityTest, AHistoryAheadOfTheStageCounterIsBroughtBackToIt) {
    const std::vector<std::string> life = {"Jobs.Baby", "Jobs.Brat", "Jobs.Rebel", "Jobs.Adult", "Jobs.Miser"};
    struct Case {
        const char* what;
        int stage;
        std::vector<std::string> history;  // the saved job is its last
        std::vector<std::string> expected;
        std::vector<std::string> lastLife;  // "TEMP_JOB_HISTORY" afterwards
        const char* logged;                 // a warning naming the fix, or none
    };
    // A history in step with stage n has n + 1 entries, so stage 1 with three jobs is cut to two
    // and the last one kept becomes the current job. A shorter history is left as it is. A full
    // life of five jobs at stage 0 is not cut but treated as finished: it moves to the temporary
    // list, without a warning.
    const Case cases[] = {
        {"in step", 2, {"Jobs.Baby", "Jobs.Brat", "Jobs.Rebel"}, {"Jobs.Baby", "Jobs.Brat", "Jobs.Rebel"}, {}, nullptr},
        {"behind: nothing to drop", 3, {"Jobs.Baby"}, {"Jobs.Baby"}, {}, nullptr},
        {"the next job saved before the counter",
         1,
         {"Jobs.Baby", "Jobs.Brat", "Jobs.Rebel"},
         {"Jobs.Baby", "Jobs.Brat"},
         {},
         "going back to its job \"Jobs.Brat\""},
        {"two ahead of the first stage", 0, {"Jobs.Baby", "Jobs.Kid", "Jobs.Teen"}, {"Jobs.Baby"}, {}, "stage 1"},
        {"a pensioner replaying the adult stage", 3, life, {life.begin(), life.begin() + 4}, {}, "Jobs.Adult"},
        {"a life ended but not reset", 0, life, {"Jobs.Baby"}, life, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_log.Clear();
        ZBCore::Zemble::SetString(std::string(BucketGameplay::CURRENT_JOB), c.history.back());
        ZBCore::Zemble::SetList<std::string>(std::string(BucketGameplay::JOB_HISTORY), c.history);
        // Emptied before each case, so that whatever it holds afterwards was put there by this
        // call.
        ZBCore::Zemble::SetList<std::string>(std::string(BucketGameplay::TEMP_JOB_HISTORY), {});

        PlayerMorality::AlignJobsWithStage(c.stage);
        EXPECT_EQ(Strings(BucketGameplay::JOB_HISTORY), c.expected);
        EXPECT_EQ(CurrentJob(), c.expected.back());
        EXPECT_EQ(Strings(BucketGameplay::TEMP_JOB_HISTORY), c.lastLife);
        // Cases without an expected text look for "runs ahead" instead and require that it is
        // absent, so an unwanted warning fails too.
        EXPECT_EQ(m_log.Contains(Engine::LogLevel::Warning, c.logged ? c.logged : "runs ahead"), c.logged != nullptr);
        EXPECT_EQ(m_log.Count(Engine::LogLevel::Error), 0u);
    }
}

TEST_F(PlayerMoralityTest, TheHistoryStartsWithTheInitialJobOnce) {
    // The second call finds a history that is already started and must leave it alone, since each
    // new runner in these tests makes this call again.
    PlayerMorality::InitJobsHistoryList();
    PlayerMorality::InitJobsHistoryList();
    EXPECT_EQ(Strings(BucketGameplay::JOB_HISTORY), std::vector<std::string>{"Jobs.Baby"});
}

// The prefix is removed wherever it occurs and as often as it occurs: twice from
// "Jobs.Jobs.TVHost", and from the middle of "Old Jobs.Chef", where the text before it stays. A
// name without it comes back unchanged.
TEST(JobAnalyticsTest, TheReportedNameDropsEveryJobsPrefix) {
    EXPECT_EQ(ZBGameplay::JobAnalytics::ReportedName("Jobs.FireFighter"), "FireFighter");
    EXPECT_EQ(ZBGameplay::JobAnalytics::ReportedName("Jobs.Jobs.TVHost"), "TVHost");
    EXPECT_EQ(ZBGameplay::JobAnalytics::ReportedName("Old Jobs.Chef"), "Old Chef");
    EXPECT_EQ(ZBGameplay::JobAnalytics::ReportedName("Chef"), "Chef");
}

}  // namespace
