/*
 * Drives the boot, session, play and time statistics through an in-memory save and a clock that
 * the tests move by hand. Each MakeStats() followed by Initialise() on the same save stands for
 * one launch of the app, so whatever the next manager still knows has gone through the saved keys.
 * DoOnApplicationPause then stops and restarts the session time. Several tests plant values in the
 * save before Initialise, since that is where an update of the version and numbers out of range
 * are dealt with.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "core/CoreVersion.h"
#include "core/save/SaveDataManager.h"
#include "core/stats/UseStatsManager.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

class UseStatsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_save.Initialise(nullptr)); }

    // The lambda reads m_now at each call, so moving m_now also moves time for managers already
    // made. It captures the fixture, so a manager must not outlive the test.
    ZBCore::UseStatsManager MakeStats() {
        return ZBCore::UseStatsManager([this] { return m_now; });
    }

    std::int64_t m_now = 1'700'000'000'000;
    // Must stay declared before m_save, whose initialiser dereferences it: members are built in
    // order of declaration and destroyed in reverse.
    std::unique_ptr<Engine::PreferenceStore> m_prefs = Engine::PreferenceStore::InMemory();
    ZBCore::SaveDataManager m_save{*m_prefs};
};

TEST_F(UseStatsTest, CountsBootsFromTheFirstRun) {
    auto stats = MakeStats();
    stats.Initialise(&m_save);
    EXPECT_EQ(stats.GetNumberOfBoots(), 1);
    EXPECT_EQ(stats.GetInstallTime(), m_now);
    EXPECT_FALSE(stats.GetHasBeenUpdated());

    // Three days of 86,400,000 ms each, which the day count below gives back as 3.
    m_now += 3 * 86'400'000LL;
    auto second = MakeStats();
    second.Initialise(&m_save);
    EXPECT_EQ(second.GetNumberOfBoots(), 2);
    EXPECT_EQ(second.GetInstallTime(), 1'700'000'000'000);  // kept from the first boot
    EXPECT_EQ(second.NumberOfDaysSinceInstall(), 3);
    // The first boot of a version restarts the per-version count at 0.
    EXPECT_EQ(m_save.GetInt("stats_boot_count_this_version", {}, -1), 1);
}

TEST_F(UseStatsTest, AnUpdateRestartsThePerVersionCounts) {
    // A saved version other than APPLICATION_VERSION is what makes this launch an update. The
    // counts 7 and 4 are non-zero so that the restart at 0 shows.
    m_save.SetString("current_install_version", {}, "1.0.0.1000");
    m_save.SetString("original_install_version", {}, "1.0.0.1000");
    m_save.SetInt("stats_boot_count_this_version", {}, 7);
    m_save.SetInt("stats_session_count_this_version", {}, 4);
    auto stats = MakeStats();
    stats.Initialise(&m_save);
    EXPECT_EQ(m_save.GetInt("stats_boot_count_this_version", {}, -1), 0);
    EXPECT_EQ(m_save.GetInt("stats_session_count_this_version", {}, -1), 0);
    EXPECT_EQ(m_save.GetString("current_install_version", {}, ""), ZBCore::APPLICATION_VERSION);
    EXPECT_TRUE(stats.GetHasBeenUpdated());
}

TEST_F(UseStatsTest, SessionTimeAccumulatesAcrossPauses) {
    auto stats = MakeStats();
    stats.Initialise(&m_save);
    m_now += 5'000;
    EXPECT_EQ(stats.GetAccumulativeSessionTime(), 5'000);
    stats.DoOnApplicationPause(true);
    m_now += 60'000;  // time in the background does not count
    EXPECT_EQ(stats.GetAccumulativeSessionTime(), 5'000);
    // The clock has moved 60,000 ms since the pause, so the expected stamp is the moment of the
    // pause itself.
    EXPECT_EQ(m_save.GetLong("stats_session_finished_time_stamp", {}, 0), m_now - 60'000);
    stats.DoOnApplicationPause(false);
    // Launch, pause and resume together give a count of 1: the launch and the resume are not both
    // counted.
    EXPECT_EQ(stats.GetNumberOfSessions(), 1);
    m_now += 2'500;
    EXPECT_EQ(stats.GetAccumulativeSessionTime(), 7'500);
    // 5,000 + 2,500 = 7,500 ms; the seconds are cut down to whole ones, giving 7.
    EXPECT_EQ(stats.GetAccumulativeSessionTimeSeconds(), 7);
}

// A damaged or edited save: negative counts are said once and start again from 0;
// counts at the int limit stay there; nothing computed from them overflows.
TEST_F(UseStatsTest, SavedCountsOutOfRangeAreBroughtIntoRange) {
    struct Case {
        int saved;
        int afterUse;  // after this boot, one resumed session and one play
        bool reported;
    };
    // INT_MIN and -1 go back to 0 and then take one step to 1. INT_MAX - 1 reaches the limit with
    // that step, and INT_MAX stays where it is.
    const Case cases[] = {{INT_MIN, 1, true}, {-1, 1, true}, {INT_MAX, INT_MAX, false}, {INT_MAX - 1, INT_MAX, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("saved " + std::to_string(c.saved));
        for (const char* key : {"stats_boot_count", "stats_session_count", "total_number_of_plays",
                                "stats_session_count_this_version", "stats_boot_count_this_version"}) {
            m_save.SetInt(key, {}, c.saved);
        }
        // With the current version saved, Initialise sees no update. An update would restart the
        // per-version counts at 0 and hide the values planted above.
        m_save.SetString("current_install_version", {}, ZBCore::APPLICATION_VERSION);
        Engine::LogCapture log;
        auto stats = MakeStats();
        stats.Initialise(&m_save);
        stats.DoOnApplicationPause(true);
        stats.DoOnApplicationPause(false);
        stats.RecordANewPlay();
        // Five damaged keys give one error each, and the later steps add none.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.reported ? 5u : 0u);
        EXPECT_EQ(stats.GetNumberOfBoots(), c.afterUse);
        EXPECT_EQ(stats.GetNumberOfSessions(), c.afterUse);
        EXPECT_EQ(stats.GetTotalNumberOfPlays(), c.afterUse);
        EXPECT_EQ(m_save.GetInt("stats_boot_count_this_version", {}, -1), c.afterUse);
        EXPECT_EQ(m_save.GetInt("stats_session_count_this_version", {}, -1), c.afterUse);
    }
}

TEST_F(UseStatsTest, SavedTimesOutOfRangeAreBroughtIntoRange) {
    for (const std::int64_t saved : {INT64_MIN, std::int64_t{-1}, INT64_MAX}) {
        SCOPED_TRACE("saved " + std::to_string(saved));
        m_save.SetLong("stats_install_time", {}, saved);
        m_save.SetLong("accumulative_session_time", {}, saved);
        Engine::LogCapture log;
        auto stats = MakeStats();
        stats.Initialise(&m_save);
        // Two keys are planted, so a negative value is reported twice. INT64_MAX is a legal value
        // and is not reported.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), saved < 0 ? 2u : 0u);
        // A negative install time is replaced by the present time, as on a first boot, while one
        // in the future is kept. This has to be compared before m_now moves on below.
        EXPECT_EQ(stats.GetInstallTime(), saved < 0 ? m_now : saved);
        EXPECT_GE(stats.NumberOfDaysSinceInstall(), 0);  // an install time in the future counts no days
        m_now += 1'000;
        // Adding 1,000 ms to INT64_MAX would overflow, so the total stays at the limit; a negative
        // total counts from 0 and gives 1,000.
        EXPECT_EQ(stats.GetAccumulativeSessionTime(), saved < 0 ? 1'000 : INT64_MAX);
        stats.DoOnApplicationPause(true);
        // The default of -5 is no possible result, so a key that was not written would show up.
        EXPECT_EQ(m_save.GetLong("accumulative_session_time", {}, -5), saved < 0 ? 1'000 : INT64_MAX);
        stats.DoOnApplicationPause(false);
    }
}

}  // namespace
