/*
 * Checks how AnalyticsManager keeps records open, closes them and passes them on, and which keys
 * the record types set. Start builds a manager whose clock and player id are read live from the
 * fixture, so a test can move time or make the player known later. Closed and instant records are
 * looked up through the debug provider, while the stream's batches are joined into m_bodies by the
 * fake sender. The last test uses the record types alone, without a manager.
 */
#include <gtest/gtest.h>

#include "core/analytics/schemas/AnalyticsSchemas.h"
#include "engine/json/JsonText.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/DebugProvider.h"
#include "tests/services/analytics/PostedWork.h"
#include "tests/support/TempDir.h"

namespace ZBAnalytics {
namespace {

// Null when the key is missing, so the tests dereference the result only for keys the record must
// have.
const std::string* Text(const Engine::Json::Object& table, std::string_view key) {
    const Engine::Json::Value* value = table.Find(key);
    return value ? value->AsString() : nullptr;
}

class AnalyticsManagerTest : public ::testing::Test {
protected:
    // With firehose false the configuration callback gives nothing, and the manager ends up with
    // no providers.
    void Start(bool firehose = true) {
        AnalyticsEnvironment environment;
        environment.dataFolder = m_dir.Path();
        environment.postToMainThread = m_work.Poster();
        environment.nowMs = [this] { return m_now; };
        environment.canTrack = [] { return true; };
        environment.vendorId = [] { return std::string("VENDOR"); };
        environment.installId = [] { return std::string("install-1"); };
        environment.playerId = [this] { return m_player; };
        environment.idSeed = 11;
        m_manager = std::make_unique<AnalyticsManager>(
            environment,
            [firehose]() -> std::optional<FirehoseProvider::Config> {
                if (!firehose) return std::nullopt;
                return FirehoseProvider::Config{2, "https://stream.example/records"};
            },
            [this](const Engine::Json::Array& batch, std::function<void(bool)> done) {
                // The player id is passed at the moment of sending, which lets records made before
                // the player was known still carry it.
                m_bodies.push_back(FirehoseProvider::JoinRecords(batch, m_player));
                // Counts records rather than bodies, since one body can hold several.
                m_streamed += batch.size();
                done(true);
            });
        m_manager->Initialize(m_player);
    }

    // The records the debug provider saw, by event name.
    std::vector<Engine::Json::Object> Sent(const std::string& name) const {
        // Returns copies, so the result stays valid while the manager records more. Records of
        // other types are left out, such as the install and session ones the manager adds itself.
        std::vector<Engine::Json::Object> found;
        for (const auto& record : m_manager->Debug()->EventList()) {
            if (*Text(*record, "event_info_type") == name) found.push_back(*record);
        }
        return found;
    }

    TestSupport::TempDir m_dir;
    AnalyticsTests::PostedWork m_work;
    std::int64_t m_now = 1'000'000;
    std::string m_player = "p1";
    std::vector<std::string> m_bodies;
    std::size_t m_streamed = 0;
    // Last member, so it is destroyed before the directory, queue and strings its callbacks refer
    // to.
    std::unique_ptr<AnalyticsManager> m_manager;
};

TEST_F(AnalyticsManagerTest, ASecondOpenRecordOfATypeOnlyRenewsTheJoinId) {
    Start();
    m_manager->AddOpenEvent(std::make_unique<PlayerPopupSchema>("rate"));
    const std::string firstJoin = m_manager->JoinId("rate");
    auto second = std::make_unique<PlayerPopupSchema>("rate");
    // The 7 marks the second record; its absence from the sent record below shows that the second
    // one was dropped.
    second->SetValue(7);
    m_manager->AddOpenEvent(std::move(second));
    const std::string secondJoin = m_manager->JoinId("rate");
    EXPECT_NE(firstJoin, secondJoin);
    // 36 characters is the length of a UUID written with its four hyphens; the event and session
    // ids have 32.
    EXPECT_EQ(secondJoin.size(), 36u);

    // One close sends one record: the first, but with the join id that the second call renewed.
    m_manager->CloseOpenEvent<PlayerPopupSchema>();
    const auto sent = Sent("player_popup");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].Find("app_action_value")) << "the first record stayed open";
    EXPECT_EQ(*Text(sent[0], "event_join_id"), secondJoin);
    EXPECT_EQ(*Text(sent[0], "game_player_id"), "p1");
    EXPECT_EQ(*Text(sent[0], "game_info_id"), "palvern");
    EXPECT_EQ(*Text(sent[0], "app_install_id"), "install-1");
    EXPECT_EQ(*Text(sent[0], "game_session_id"), m_manager->GetGameSessionID());
    EXPECT_EQ(Text(sent[0], "event_info_id")->size(), 32u);
}

TEST_F(AnalyticsManagerTest, OfferedRewardAdsCountIntoOneRecordUntilThePause) {
    Start();
    for (int i = 0; i < 3; ++i) {
        // Hands back the record that is already open, so the count goes 1, 2, 3 on the same object
        // instead of three records being made.
        auto* offered = m_manager->GetOpenOrJoinEvent<RewardAdOfferedSchema>();
        ASSERT_NE(offered, nullptr);
        offered->SetOfferedCount(offered->OfferedCount() + 1);
    }
    EXPECT_TRUE(Sent("ad_reward_offered").empty());
    // The pause closes the open record and sends it, and also ends the session record.
    m_manager->DoOnApplicationPause(true);
    const auto sent = Sent("ad_reward_offered");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Find("app_ad_value")->NumberAsDouble(), 3);
    EXPECT_FALSE(sent[0].Find("event_join_id"));
    EXPECT_EQ(m_manager->GetOpenEvent<RewardAdOfferedSchema>(), nullptr);
    ASSERT_EQ(Sent("app_session").size(), 1u);
    EXPECT_EQ(*Text(Sent("app_session")[0], "app_action_context"), "ENDED");
}

TEST_F(AnalyticsManagerTest, AResumeWithinTwoMinutesKeepsTheSession) {
    Start();
    const std::string first = m_manager->GetGameSessionID();
    EXPECT_EQ(first.size(), 32u);
    m_manager->DoOnApplicationPause(true);
    // Exactly 120,000 ms still keeps the session; one millisecond more starts a new one.
    m_now += 120'000;
    m_manager->DoOnApplicationPause(false);
    EXPECT_EQ(m_manager->GetGameSessionID(), first);
    // A second pause starts the measurement again. The resume below comes 240,001 ms after the
    // first pause, but what counts is the 120,001 ms since this one.
    m_manager->DoOnApplicationPause(true);
    m_now += 120'001;
    m_manager->DoOnApplicationPause(false);
    EXPECT_NE(m_manager->GetGameSessionID(), first);
}

TEST_F(AnalyticsManagerTest, KeyedRecordsAreClosedByKey) {
    Start();
    // Keys count up from 0, and two records of the same type can be open at once, unlike with
    // AddOpenEvent.
    const int a = m_manager->AddOpenEventWithKey(std::make_unique<PlayerPopupSchema>("gdpr"));
    const int b = m_manager->AddOpenEventWithKey(std::make_unique<PlayerPopupSchema>("rate"));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    m_manager->CloseOpenEventWithKey(b);
    ASSERT_EQ(Sent("player_popup").size(), 1u);
    EXPECT_EQ(*Text(Sent("player_popup")[0], "app_action_type"), "rate");
    // The flush sends the record still open under key a, after which the key finds nothing.
    m_manager->FlushSession();
    EXPECT_EQ(Sent("player_popup").size(), 2u);
    EXPECT_EQ(m_manager->GetOpenEventWithKey(a), nullptr);
}

TEST_F(AnalyticsManagerTest, RecordsGoToTheStreamJoinedWithThePlayerFilledIn) {
    m_player = "";
    Start();
    ASSERT_NE(m_manager->Firehose(), nullptr);
    m_manager->AddInstantEvent(GameItemSchema("hat", 2, "shop"));  // the install record came first: two
    // Both records are written while the id is still empty; only then does the player become
    // known.
    m_manager->Firehose()->LocalStorage().WaitUntilWritten();
    m_player = "p7";
    // Waits for the upload to finish as well as for the two records, so no send is left in
    // progress when the bodies are read.
    m_work.RunUntil([&] { return m_streamed == 2 && !m_manager->Firehose()->LocalStorage().Uploading(); });
    ASSERT_EQ(m_bodies.size(), 1u);
    // The objects follow each other directly, with no comma or line break between them.
    EXPECT_EQ(m_bodies[0].find("}{") != std::string::npos, true) << m_bodies[0];
    EXPECT_NE(m_bodies[0].find("\"game_player_id\":\"p7\""), std::string::npos);
    EXPECT_EQ(m_bodies[0].find('\n'), std::string::npos);
}

TEST_F(AnalyticsManagerTest, WithTheStreamOffRecordsAreBuiltButSentNowhere) {
    Start(false);
    EXPECT_TRUE(m_manager->Providers().empty());
    m_manager->AddInstantEvent(GameLevelProgressSchema(1, 2, ZBCore::ProgressState::COMPLETE));
    m_manager->FlushSession();
    EXPECT_EQ(m_streamed, 0u);
}

TEST(AnalyticsSchemas, RecordsSetTheirKeys) {
    const GameLevelProgressSchema progress(3, 4, ZBCore::ProgressState::FAIL);
    EXPECT_EQ(*progress.Find("game_stage_context")->AsString(), "fail");
    GenericEvent generic;
    generic.SetEventName("changed_job");
    generic.SetStringParam(0, "Doctor");
    generic.SetIntParam(4, 1);
    generic.SetBoolParam(5, true);  // no key for position 5: left out
    EXPECT_EQ(*generic.Find("generic_string_0")->AsString(), "Doctor");
    EXPECT_EQ(*generic.Find("generic_int_4")->Get<std::int32_t>(), 1);
    // Three values were set but two are stored, because the bool at position 5 has no key.
    EXPECT_EQ(generic.Data().Size(), 2u);
    EXPECT_EQ(generic.GetUniqueKeyForJoin(), "changed_job");

    // The type follows the diagonal in inches. 1080 by 1920 at 440 dpi is about 2203 / 440 = 5.0,
    // a phone; 2048 by 2732 at 264 dpi is about 3414 / 264 = 12.9, a tablet. With 0 dpi the answer
    // is MOBILE.
    const std::vector<std::tuple<int, int, float, std::string>> screens{
        {1080, 1920, 440.0f, "MOBILE"}, {2048, 2732, 264.0f, "TABLET"}, {800, 600, 0.0f, "MOBILE"}};
    for (const auto& [w, h, dpi, type] : screens) {
        const PlayerCreatedSchema created("DE", {"a", "b"}, DeviceDescription{"m", "os", "x86", dpi, w, h, 4096});
        EXPECT_EQ(*created.Find("game_device_type")->AsString(), type) << w << "x" << h;
        EXPECT_EQ(*created.Find("game_segment_id")->AsString(), "a,b");
    }
    // The diagonal of 300 by 400 is 500 pixels, and 500 / 100 dpi gives 5 inches.
    EXPECT_FLOAT_EQ(PlayerCreatedSchema::ScreenSize(300, 400, 100.0f), 5.0f);
    // An empty country leaves the key out instead of storing an empty text.
    EXPECT_FALSE(PlayerCreatedSchema("", {}).Find("game_device_country"));
}

}  // namespace
}  // namespace ZBAnalytics
