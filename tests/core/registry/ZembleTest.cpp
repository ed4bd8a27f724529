/*
 * Exercises the static Zemble facade on top of the Zezarude registry: ad callbacks, saved values,
 * play counts and the answers given when groups or services are absent. The fixture registers save
 * and stats managers it owns, so the effect of a facade call can be checked on those managers or
 * in the in-memory store. The last two tests work without the fixture, one with no groups at all
 * and one with groups holding null services.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/events/CoreEvents.h"
#include "core/registry/Zemble.h"
#include "core/save/SaveDataManager.h"
#include "core/stats/UseStatsManager.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

using ZBCore::Zemble;
using ZBCore::Zezarude;

// Fills the core group with a save manager on an in-memory store; empties every
// group again afterwards so tests do not see each other's services.
class ZembleTest : public ::testing::Test {
protected:
    // The stats manager is handed the save manager, so the save manager is initialised first; both
    // are ready before the registry publishes them.
    void SetUp() override {
        ASSERT_TRUE(m_save.Initialise(nullptr));
        m_stats.Initialise(&m_save);
        Zezarude::Instance().InitialiseCoreZezarude(&m_save, &m_stats, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                    nullptr, nullptr);
        Zezarude::Instance().InitialiseAdsZezarude();
    }
    void TearDown() override { Zezarude::Instance().ReleaseAllGroups(); }

    // The save manager is built on this store, so the store is declared first. Members are
    // destroyed in reverse order, which keeps it alive until the save manager is gone.
    std::unique_ptr<Engine::PreferenceStore> m_prefs = Engine::PreferenceStore::InMemory();
    ZBCore::SaveDataManager m_save{*m_prefs};
    ZBCore::UseStatsManager m_stats{[] { return std::int64_t{1'000'000}; }};
};

// The callbacks have already run when each call returns, so the counters are read without waiting.
// An empty success callback is accepted too.
TEST_F(ZembleTest, RewardAndInterstitialPathsRunAtOnce) {
    int success = 0, fail = 0, finished = 0;
    Zemble::ShowRewardAd(
        "shop", [&] { ++success; }, [&] { ++fail; });
    Zemble::ShowRewardAd("shop", {});
    Zemble::ShowInterstitialAd("level_end", [&] { ++finished; });
    EXPECT_EQ(success, 1);
    EXPECT_EQ(fail, 0);
    EXPECT_EQ(finished, 1);

    // Starts as Failed, so Finished can only have come from the callback.
    ZBCore::VideoResult result = ZBCore::VideoResult::Failed;
    Zezarude::Ads()->ShowRewardAd("shop", [&](ZBCore::VideoResult r) { result = r; });
    EXPECT_EQ(result, ZBCore::VideoResult::Finished);
    EXPECT_FALSE(Zezarude::Ads()->CanShowRewardAd("shop"));
    EXPECT_FALSE(Zezarude::Ads()->IsAdShowing());
}

// A key that was never saved counts as 0, so the first call gives 1; the third argument is the
// step, and 1 + 5 gives 6. The limit holds in both directions: INT_MIN with a step of -1 stays
// INT_MIN.
TEST_F(ZembleTest, IncrementAndSetIntStartsFromZero) {
    EXPECT_EQ(Zemble::IncrementAndSetInt("total_number_of_plays"), 1);
    EXPECT_EQ(Zemble::GetInt("total_number_of_plays", -1), 1);
    EXPECT_EQ(Zemble::IncrementAndSetInt("total_number_of_plays", {}, 5), 6);
    // A saved value at a limit stays there instead of overflowing.
    Zemble::SetInt("total_number_of_plays", INT_MAX);
    EXPECT_EQ(Zemble::IncrementAndSetInt("total_number_of_plays"), INT_MAX);
    Zemble::SetInt("total_number_of_plays", INT_MIN);
    EXPECT_EQ(Zemble::IncrementAndSetInt("total_number_of_plays", {}, -1), INT_MIN);
}

// The long is too large for 32 bits, so any narrowing on the way would show. The list is stored
// under sub-key 7 and is not found without it.
TEST_F(ZembleTest, TypedValuesGoThroughTheSaveBuckets) {
    Zemble::SetLong("stats_install_time", 9'876'543'210'123);
    Zemble::SetBool("MUSIC_ENABLED", true);
    Zemble::SetString("vendor_id", "ABC");
    Zemble::SetList<int>("item_json", {1, 2, 3}, "7");
    EXPECT_EQ(Zemble::GetLong("stats_install_time", 0), 9'876'543'210'123);
    EXPECT_TRUE(Zemble::GetBool("MUSIC_ENABLED", false));
    EXPECT_EQ(Zemble::GetString("vendor_id", ""), "ABC");
    EXPECT_EQ(Zemble::GetList<int>("item_json", "7"), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Zemble::GetList<int>("item_json").empty());

    // Saving writes one text per bucket, so values set side by side end up in separate store
    // entries.
    Zemble::Save();
    EXPECT_FALSE(m_prefs->GetString("BUCKET_USE_STATS").empty());
    EXPECT_FALSE(m_prefs->GetString("Audio").empty());
}

// The second fill is ignored as a whole: the access object and its save manager both stay. Code
// that wants other services has to release the groups first.
TEST_F(ZembleTest, GroupsAreFilledOnlyOnce) {
    ZBCore::CoreAccess* first = Zezarude::Core();
    ZBCore::SaveDataManager other{*m_prefs};
    Zezarude::Instance().InitialiseCoreZezarude(&other, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr);
    EXPECT_EQ(Zezarude::Core(), first);
    EXPECT_EQ(Zezarude::Core()->GetSaveDataManager(), &m_save);
}

TEST_F(ZembleTest, RecordNewPlayCountsAndRaises) {
    int raised = 0;
    // The listener captures a local by reference, so it has to be removed before the test returns.
    ZBCore::CoreEvents::newPlayRecorded.Add(this, [&] { ++raised; });
    Zemble::RecordNewPlay();
    Zemble::RecordNewPlay();
    ZBCore::CoreEvents::newPlayRecorded.RemoveAll(this);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(m_stats.GetTotalNumberOfPlays(), 2);
    EXPECT_EQ(m_stats.GetGamesPlayedThisBoot(), 2);
}

// Without a Core group the caller's default comes back and an error naming the method and the
// group is logged. CheckCanPlay answers false here, so play is refused before start-up.
TEST(ZembleWithoutStartUp, AnswersDefaultsAndLogs) {
    Zezarude::Instance().ReleaseAllGroups();
    Engine::LogCapture log;
    EXPECT_EQ(Zemble::GetInt("anything", 7), 7);
    EXPECT_EQ(Zemble::GetString("anything", "fallback"), "fallback");
    EXPECT_TRUE(Zemble::GetList<int>("anything").empty());
    EXPECT_FALSE(Zemble::CheckCanPlay());
    EXPECT_EQ(Zemble::GetGameSettings(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "GetInt called before start-up created the Core group"));
}

// Groups that exist but hold null services are a different state from absent groups: the calls do
// nothing or answer defaults, and log no error.
TEST(ZembleWithoutStartUp, MissingServicesAnswerDefaults) {
    Zezarude& registry = Zezarude::Instance();
    registry.InitialiseAudioZezarude(nullptr);
    registry.InitialiseHapticsZezarude(nullptr);
    registry.InitialiseLocalisationZezarude(nullptr);
    registry.InitialiseServerZezarude(nullptr, nullptr, nullptr);
    Engine::LogCapture log;
    Zemble::PlaySFX({"Sounds/Click", 1.0f});
    Zemble::TriggerHaptics(ZBHaptics::HapticType::LIGHT);
    EXPECT_EQ(Zemble::GetLocalisedText("Jobs.Baby"), "");
    EXPECT_FALSE(Zezarude::Haptics()->GetSupported());
    EXPECT_FALSE(Zezarude::Server()->GetHasAuthPlayer());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    // Groups filled with null still count as filled and would block the next test's services.
    registry.ReleaseAllGroups();
}

}  // namespace
