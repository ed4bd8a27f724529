// The rating prompt: when it is due, that it shows once per installation (across
// restarts), and what its stars and buttons do.

#include <gtest/gtest.h>

#include "core/CoreVersion.h"
#include "core/save/buckets/BucketRating.h"
#include "core/save/buckets/BucketUseStats.h"
#include "core/ui/PopUpInfo.h"
#include "engine/animation/Animator.h"
#include "engine/content/Resources.h"
#include "engine/log/Log.h"
#include "engine/net/Reachability.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/rating/RatePopUp.h"
#include "services/rating/RatingInterface.h"
#include "services/texts/ServiceTexts.h"
#include "tests/services/support/ServicesFixture.h"

namespace {

using ZBRating::RatePopUp;

// Drives the rating prompt from a game boot to its answers, on a headless world with real save
// data. Boot opens the save and registers a fresh manager, Ask requests the prompt through the
// registry, and the tests then press stars and buttons on the pop-up they find in the world. Boot
// has to run before Ask, because Ask reaches the manager through the group that Boot fills.
// Settings come from a shared stub, so a test can swap them before a boot or between two asks.
constexpr const char* kSettings = R"({"ratingsSettings": {"enabled": true, "ratingReviewThreshold": 4,
  "showAfterXGames": 2}, "links": {"appstoreIOSURL": "https://apps.example/lifepath"}})";

class RatingPromptTest : public ServicesTest::ServicesFixture {
protected:
    // Leaves the manager and the save to Boot, so a test can still replace these settings before
    // the game starts. The template check stops a test early, as a missing pop-up would otherwise
    // look like a prompt that was not due.
    void SetUp() override {
        m_settings.settings = ServicesTest::MakeSettings(kSettings);
        m_interface = &Create("RatingInterface").AddComponent<ZBRating::RatingInterface>();
        m_interface->m_prefabRatingPopUp = Engine::Resources::LoadTemplate("Prefabs/Popups/RatePopUp");
        ASSERT_TRUE(m_interface->m_prefabRatingPopUp);
    }
    // A boot of the game on the save file `m_file`.
    void Boot() {
        // Start empties the registry and writes and closes the earlier save first. So the old
        // manager is unregistered before it is replaced below, and a second Boot reads what the
        // first one stored.
        Start(m_file);
        m_manager = std::make_unique<ZBRating::RatingsManager>();
        m_manager->Initialise(m_interface);
        ZBCore::Zezarude::Instance().InitialiseRatingZezarude(m_manager.get());
    }
    void Ask() {
        ZBCore::Zezarude::Rating()->TryShowRatingPopUp();
        Step();
    }
    RatePopUp* PopUp() { return GetWorld().FindObjectOfType<RatePopUp>(); }
    void CloseAll() {
        // Without a pop-up this only lets time pass. The half second gives the closing time to
        // finish, so that a later PopUp() finds nothing.
        if (RatePopUp* popUp = PopUp()) popUp->OnNotNowPressed();
        StepSeconds(0.5);
    }
    // Shows the prompt at once (plays already recorded) and answers it.
    RatePopUp& Shown() {
        // Two plays meet showAfterXGames, which is 2 in kSettings; a test that installs its own
        // settings before this call must not ask for more.
        Boot();
        m_stats->RecordANewPlay();
        m_stats->RecordANewPlay();
        Ask();
        RatePopUp* popUp = PopUp();
        EXPECT_NE(popUp, nullptr);
        return *popUp;
    }
    std::string Content(RatePopUp& popUp) { return popUp.m_content->GetText(); }
    bool ButtonShown(RatePopUp& popUp) { return popUp.m_button->GetGameObject().ActiveSelf(); }
    // Counts stars from zero, unlike OnStarPressed: after a rating of 4, star 3 is the last filled
    // one. Let the animation run before asking.
    std::string StarState(RatePopUp& popUp, std::size_t star) {
        const Engine::Animator* animator = popUp.m_stars[star].Get();
        return animator->GetCurrentAnimatorStateInfo().IsName(RatePopUp::ANIM_FILLEDIN) ? "FilledIn" : "Empty";
    }

    TestSupport::TempDir m_folder;
    // Built from m_folder, so it must stay declared after it: members are initialised in
    // declaration order.
    std::filesystem::path m_file = m_folder.Path() / "preferences.db";
    ZBRating::RatingInterface* m_interface = nullptr;
    std::unique_ptr<ZBRating::RatingsManager> m_manager;
};

TEST_F(RatingPromptTest, ShownOnceAfterEnoughPlaysAndNeverAgainAcrossRestarts) {
    Boot();
    m_stats->RecordANewPlay();
    Ask();
    EXPECT_EQ(PopUp(), nullptr) << "one play of two";
    m_stats->RecordANewPlay();
    Ask();
    ASSERT_NE(PopUp(), nullptr);
    // The flag is already stored while the pop-up is still open, so the way it is closed cannot
    // bring the prompt back.
    EXPECT_TRUE(Core().GetBool(std::string(ZBCore::BucketRating::RATING_SHOWN), false));
    CloseAll();  // dismissed at once: it still counts as shown
    Ask();
    EXPECT_EQ(PopUp(), nullptr);

    Boot();  // a restart on the same save
    m_stats->RecordANewPlay();
    Ask();
    EXPECT_EQ(PopUp(), nullptr);
}

TEST_F(RatingPromptTest, NotDueWhenDisabledUpdatedOrWithoutTemplate) {
    Boot();
    // Enough plays are recorded up front, so the play count cannot be what holds the prompt back
    // in the three cases below. Each case restores the condition broken by the one before it.
    m_stats->RecordANewPlay();
    m_stats->RecordANewPlay();
    m_settings.settings = ServicesTest::MakeSettings(R"({"ratingsSettings": {"enabled": false}})");
    Ask();
    EXPECT_EQ(PopUp(), nullptr);

    m_settings.settings = ServicesTest::MakeSettings(kSettings);
    m_save->SetString(ZBCore::BucketUseStats::ORIGINAL_INSTALL_VERSION, {}, "0.9.0");
    Ask();
    EXPECT_EQ(PopUp(), nullptr) << "an installation updated from an earlier version";

    m_save->SetString(ZBCore::BucketUseStats::ORIGINAL_INSTALL_VERSION, {}, ZBCore::APPLICATION_VERSION);
    m_interface->m_prefabRatingPopUp = {};
    Ask();
    EXPECT_EQ(PopUp(), nullptr);
    // A refused ask must not use up the single showing.
    EXPECT_FALSE(Core().GetBool(std::string(ZBCore::BucketRating::RATING_SHOWN), false));
}

TEST_F(RatingPromptTest, HighRatingLocksAtOnceAndOpensTheStoreUntilTheGameIsLeft) {
    RatePopUp& popUp = Shown();
    EXPECT_FALSE(ButtonShown(popUp));
    popUp.OnStarPressed(4);  // the threshold counts as high
    EXPECT_TRUE(popUp.Rated());
    EXPECT_TRUE(ButtonShown(popUp));
    popUp.OnStarPressed(1);
    EXPECT_EQ(popUp.Rating(), 4) << "further stars are ignored";
    // Gives the star animators time to reach the state that StarState reads.
    StepSeconds(0.5);
    EXPECT_EQ(StarState(popUp, 3), "FilledIn");
    EXPECT_EQ(StarState(popUp, 4), "Empty");

    popUp.m_button->Click();
    EXPECT_EQ(Engine::UrlOpener::Of(GetWorld()).LastOpened(), "https://apps.example/lifepath");
    EXPECT_TRUE(popUp.m_lockInputLayer->ActiveSelf());
    Step(5);
    EXPECT_NE(PopUp(), nullptr) << "waits behind the lock for the player to come back";
    // Pausing and resuming stands for the trip to the store and back; the steps before it show
    // that time alone does not close the pop-up.
    GetWorld().SetApplicationPaused(true);
    GetWorld().SetApplicationPaused(false);
    StepSeconds(0.5);
    EXPECT_EQ(PopUp(), nullptr);
}

TEST_F(RatingPromptTest, LowRatingWaitsBeforeItsButtonAndCanStillTurnHigh) {
    RatePopUp& popUp = Shown();
    popUp.OnStarPressed(2);
    EXPECT_FALSE(popUp.Rated());
    // Relies on SHOW_BUTTON_DELAY being longer than one second; a shorter delay would end the wait
    // before the second star.
    StepSeconds(1.0);
    EXPECT_FALSE(ButtonShown(popUp));
    popUp.OnStarPressed(5);  // within the wait: the high path, and no feedback button later
    EXPECT_TRUE(popUp.Rated());
    const std::string highContent = Content(popUp);
    // Three seconds after the low star its delayed button would be due, so the unchanged texts
    // show that the high rating cancelled it.
    StepSeconds(2.0);
    EXPECT_EQ(popUp.m_buttonText->GetText(), ZBServices::ServiceTexts::Get(RatePopUp::TEXT_RATE));
    EXPECT_EQ(Content(popUp), highContent);
}

TEST_F(RatingPromptTest, LowRatingSendsAFeedbackMailAndCloses) {
    RatePopUp& popUp = Shown();
    popUp.OnStarPressed(2);
    StepSeconds(RatePopUp::SHOW_BUTTON_DELAY + 0.1);
    ASSERT_TRUE(popUp.Rated());
    ASSERT_TRUE(ButtonShown(popUp));
    popUp.m_button->Click();
    const std::string mail = Engine::UrlOpener::Of(GetWorld()).LastOpened();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check.
    EXPECT_EQ(mail.rfind("mailto:feedback@lifepath.example?subject=lifepath%20feedback&body=", 0), 0u) << mail;
    EXPECT_NE(mail.find("p1"), std::string::npos) << "the player id goes in the body: " << mail;
    EXPECT_EQ(mail.find('+'), std::string::npos) << mail;
    EXPECT_EQ(popUp.CloseType(), "Leave Feedback");
    StepSeconds(0.5);
    EXPECT_EQ(PopUp(), nullptr);
}

TEST_F(RatingPromptTest, NoNetworkAtConfirmExplainsAndKeepsThePopUp) {
    RatePopUp& popUp = Shown();
    popUp.OnStarPressed(5);
    {
        // The override ends with the block, so only the confirm press sees the device offline.
        const Engine::ScopedReachabilityOverride offline(false);
        popUp.OnConfirmPressed();
    }
    EXPECT_TRUE(Engine::UrlOpener::Of(GetWorld()).LastOpened().empty());
    EXPECT_NE(GetWorld().FindObjectOfType<ZBUserInterface::PopUpInfo>(), nullptr) << "the information pop-up explains";
    EXPECT_NE(PopUp(), nullptr);
    EXPECT_FALSE(popUp.LeftFeedback());
}

TEST_F(RatingPromptTest, AStorePageThatCannotOpenLeavesNoLock) {
    // No review threshold is given, so the default of 4 applies and five stars take the store
    // path.
    m_settings.settings = ServicesTest::MakeSettings(R"({"ratingsSettings": {"enabled": true, "showAfterXGames": 2},
      "links": {"appstoreIOSURL": "file:///etc/passwd"}})");
    RatePopUp& popUp = Shown();
    popUp.OnStarPressed(5);
    Engine::LogCapture log;
    popUp.OnConfirmPressed();
    EXPECT_FALSE(popUp.m_lockInputLayer->ActiveSelf());
    EXPECT_FALSE(popUp.LeftFeedback());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "store page could not be opened"));
    popUp.OnNotNowPressed();  // the player can still leave
    StepSeconds(0.5);
    EXPECT_EQ(PopUp(), nullptr);
}

TEST(RatePopUpEscape, SpacesBecomePercentTwentyNeverPlus) {
    EXPECT_EQ(RatePopUp::EscapeURL("life path+1 & more"), "life%20path%2B1%20%26%20more");
    // Escaping works on UTF-8 bytes: ü is C3 BC and ß is C3 9F, so each gives two escapes.
    EXPECT_EQ(RatePopUp::EscapeURL("Grüße"), "Gr%C3%BC%C3%9Fe");
}

}  // namespace
