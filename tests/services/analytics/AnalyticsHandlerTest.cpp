/*
 * Runs an AnalyticsHandler on the test thread with preferences held in memory, a fixed clock and a
 * backend sender that keeps each batch in m_batches. Start builds and initializes the handler.
 * Events then go through it to the providers, and Settle or Upload lets the storage worker and the
 * posted main-thread work finish before a test looks at the batches or the social SDK's log.
 * Stored preferences and sampling settings are put in place before Start, while m_canTrack is read
 * through a lambda and can change during a test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/json/JsonText.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/analytics/FacebookProvider.h"
#include "services/analytics/OrvaneProvider.h"
#include "settings/document/GameSettings.h"
#include "tests/services/analytics/PostedWork.h"
#include "tests/support/TempDir.h"

namespace ZBAnalytics {
namespace {
using ZBGameSettings::GameSettings::AnalyticsSamplingSettings;
using ZBGameSettings::GameSettings::GameSettings;

class AnalyticsHandlerTest : public ::testing::Test {
protected:
    // An empty userId starts the handler without a known player. Clock, session time and id seed
    // are fixed, so the expected values can be compared exactly.
    void Start(const std::string& userId = "player-1") {
        AnalyticsEnvironment environment;
        environment.dataFolder = m_dir.Path();
        environment.postToMainThread = m_work.Poster();
        environment.nowMs = [] { return std::int64_t{1'700'000'000'000}; };
        environment.cumulativeSessionTime = [] { return std::int64_t{42}; };
        environment.canTrack = [this] { return m_canTrack; };
        environment.idSeed = 3;
        // The settings come through a lambda that reads m_settings when called; it is null unless
        // the test filled it.
        m_handler = std::make_unique<AnalyticsHandler>(
            environment, m_preferences.get(), [this] { return m_settings; },
            [this](const Engine::Json::Array& batch, std::function<void(bool)> done) {
                m_batches.push_back(batch);
                // Success is reported before the send call returns, so no network answer has to be
                // simulated.
                done(true);
            });
        m_handler->Initialize(userId);
        Settle();
    }

    // Waits for the disk writes first, then runs posted work until no upload is in progress.
    // RunUntil tests its condition before it blocks, so this returns at once when nothing is
    // uploading.
    void Settle() {
        OrvaneProvider& orvane = *m_handler->Orvane();
        orvane.LocalStorage().WaitUntilWritten();
        m_work.RunUntil([&] { return !orvane.LocalStorage().Uploading(); });
    }

    // Every app event line the social SDK layer wrote.
    std::vector<Engine::Json::Object> FacebookLines() {
        // Relies on the Facebook provider being third in the handler's list; a change of that
        // order has to be followed here.
        auto* facebook = dynamic_cast<FacebookProvider*>(m_handler->Providers()[2].get());
        // The log is written in the background, so it must be complete before the file is opened.
        facebook->Sdk().WaitUntilWritten();
        std::vector<Engine::Json::Object> lines;
        std::ifstream in(m_dir / ZBSdk::FacebookSdk::LOG_FILE);
        for (std::string line; std::getline(in, line);) {
            auto value = Engine::Json::Read(line);
            // Lines that do not parse, are not objects or have no "event" key are skipped, so
            // other log entries do not disturb the counts.
            if (value && value->AsObject() && value->AsObject()->Find("event")) lines.push_back(*value->AsObject());
        }
        return lines;
    }

    // Flattens the batches in the order they were sent, so a test can compare names without caring
    // how events were split into batches.
    std::vector<std::string> BackendNames() const {
        std::vector<std::string> names;
        for (const Engine::Json::Array& batch : m_batches) {
            for (const Engine::Json::Value& event : batch) {
                names.push_back(*event.AsObject()->Find("event_type")->AsString());
            }
        }
        return names;
    }

    // Flushing sends a batch that has not reached thirty events, which most tests here need
    // because they record one to three.
    void Upload() {
        m_handler->FlushSession();
        Settle();
    }

    TestSupport::TempDir m_dir;
    AnalyticsTests::PostedWork m_work;
    std::unique_ptr<Engine::PreferenceStore> m_preferences = Engine::PreferenceStore::InMemory();
    std::shared_ptr<GameSettings> m_settings;
    bool m_canTrack = true;
    std::vector<Engine::Json::Array> m_batches;
    // Declared last so that it is destroyed first: the handler holds a plain pointer to the
    // preferences, and its callbacks use the other members.
    std::unique_ptr<AnalyticsHandler> m_handler;
};

TEST_F(AnalyticsHandlerTest, TheThirtiethEventSendsAllThirty) {
    Start();
    // Twenty-nine events stay below the limit and nothing is sent; the next one makes thirty and
    // triggers the batch without a flush.
    for (int i = 0; i < 29; ++i) m_handler->SendEvent("tick");
    Settle();
    EXPECT_TRUE(m_batches.empty());
    m_handler->SendEvent("tick");
    Settle();
    ASSERT_EQ(m_batches.size(), 1u);
    ASSERT_EQ(m_batches[0].size(), 30u);
    const Engine::Json::Object& first = *m_batches[0][0].AsObject();
    EXPECT_EQ(*first.Find("event_type")->AsString(), "tick");
    EXPECT_EQ(first.Find("cumulative_session_time")->NumberAsDouble(), 42);
    EXPECT_EQ(first.Find("device_time_ms")->NumberAsDouble(), 1'700'000'000'000.0);
    EXPECT_TRUE(first.Find("parameters")->IsNull());
    // The order counts from 0, so the thirtieth event carries 29.
    EXPECT_EQ(m_batches[0][29].AsObject()->Find("order")->NumberAsDouble(), 29);
    // A page is removed from disk once its batch was reported as sent.
    EXPECT_EQ(m_handler->Orvane()->LocalStorage().PagesOnDisk(), 0u);
}

TEST_F(AnalyticsHandlerTest, WithoutAPlayerEventsWaitOnDiskUntilThePlayerIsKnown) {
    Start("");
    // One more than a full batch, so reaching the limit is shown not to send anything while the
    // player is unknown.
    for (int i = 0; i < 31; ++i) m_handler->SendEvent("early");
    Upload();
    EXPECT_TRUE(m_batches.empty());
    EXPECT_GE(m_handler->Orvane()->LocalStorage().PagesOnDisk(), 1u);
    m_handler->SetUserId("player-9");
    // Both conditions are needed: the names are complete as soon as the sender is called, but the
    // upload may still have to finish before the pages are gone.
    m_work.RunUntil([&] { return BackendNames().size() == 31 && !m_handler->Orvane()->LocalStorage().Uploading(); });
    EXPECT_EQ(m_handler->Orvane()->LocalStorage().PagesOnDisk(), 0u);
}

TEST_F(AnalyticsHandlerTest, ABlackListForTheBackendStillLetsTheEventReachTheSocialSdk) {
    m_settings = std::make_shared<GameSettings>();
    m_settings->analitycsSamplingSettings = std::make_unique<AnalyticsSamplingSettings>();
    auto list = std::make_unique<AnalyticsSamplingSettings::List>();
    list->isWhiteList = false;
    // The list names one provider, so "secret" is held back from that one and still written by the
    // social SDK.
    list->providers = std::vector<std::string>{"Orvane"};
    list->events = std::vector<std::string>{"secret"};
    m_settings->analitycsSamplingSettings->samplingLists.emplace();
    m_settings->analitycsSamplingSettings->samplingLists->push_back(std::move(list));
    Start();
    m_handler->SendEvent("secret");
    m_handler->SendEvent("open");
    Upload();
    EXPECT_EQ(BackendNames(), (std::vector<std::string>{"open"}));
    const auto lines = FacebookLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(*lines[0].Find("event")->AsString(), "secret");
}

TEST_F(AnalyticsHandlerTest, TextValuesReachEveryProviderWithUnderscores) {
    Start();
    // Space, slash and hyphen each become an underscore, giving "red_hat_big_one"; the number in
    // the next event stays 3.
    m_handler->SendEvent("shop", "item", Engine::Json::Value("red hat/big-one"));
    m_handler->SendEvent("count", "n", Engine::Json::Value(3));
    Upload();
    ASSERT_EQ(m_batches.size(), 1u);
    const Engine::Json::Object& parameters = *m_batches[0][0].AsObject()->Find("parameters")->AsObject();
    EXPECT_EQ(*parameters.Find("item")->AsString(), "red_hat_big_one");
    EXPECT_EQ(m_batches[0][1].AsObject()->Find("parameters")->AsObject()->Find("n")->NumberAsDouble(), 3);
    EXPECT_EQ(*FacebookLines()[0].Find("parameters")->AsObject()->Find("item")->AsString(), "red_hat_big_one");
}

TEST_F(AnalyticsHandlerTest, AParameterArrayWithARepeatedOrMissingNameDropsTheEvent) {
    Start();
    Engine::LogCapture log;
    // The first array repeats "a" and the second has an empty name. Each loses its whole event,
    // not just the bad parameter, and is logged as an error.
    m_handler->SendEvent("twice", std::vector<ZBCore::Param>{{"a", 1}, {"a", 2}});
    m_handler->SendEvent("nameless", std::vector<ZBCore::Param>{{"", 1}});
    m_handler->SendEvent("fine", std::vector<ZBCore::Param>{{"a", 1}, {"b", "x y"}});
    Upload();
    EXPECT_EQ(BackendNames(), (std::vector<std::string>{"fine"}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Analytic event twice with Param array contained errors. "));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Analytic event nameless with Param array contained errors. "));
}

TEST_F(AnalyticsHandlerTest, NothingIsRecordedWhileThePlayerMayNotBeTracked) {
    Start();
    m_canTrack = false;
    m_handler->SendEvent("hidden");
    // Permission is checked when an event is sent, not when it is uploaded: "hidden" stays out
    // although tracking is allowed again before the upload.
    m_canTrack = true;
    m_handler->SendEvent("seen");
    Upload();
    EXPECT_EQ(BackendNames(), (std::vector<std::string>{"seen"}));
    ASSERT_EQ(FacebookLines().size(), 1u);
}

TEST_F(AnalyticsHandlerTest, WithRecordingOffOnlyTheMandatoryEventsGoToTheBackend) {
    // Stored before Start, so the handler finds recording switched off when it initializes.
    m_preferences->SetInt(AnalyticsHandler::PREF_RECORDANALYTICS, 0);
    m_settings = std::make_shared<GameSettings>();
    m_settings->analitycsSamplingSettings = std::make_unique<AnalyticsSamplingSettings>();
    m_settings->analitycsSamplingSettings->orvaneMandatoryEvents = std::vector<std::string>{"must"};
    Start();
    m_handler->SendEvent("optional");
    m_handler->SendEvent("must");
    Upload();
    EXPECT_EQ(BackendNames(), (std::vector<std::string>{"must"}));
    // The fallback is 1, so reading 0 shows that the stored choice survived the run.
    EXPECT_EQ(m_preferences->GetInt(AnalyticsHandler::PREF_RECORDANALYTICS, 1), 0);
}

}  // namespace
}  // namespace ZBAnalytics
