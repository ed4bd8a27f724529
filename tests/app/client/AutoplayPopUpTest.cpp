// The bots answer the consent pop-up through the touch input, as a player would, and
// the life goes on.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/client/AutoplayBot.h"
#include "app/client/GameHost.h"
#include "core/registry/Zezarude.h"
#include "engine/world/World.h"
#include "game/flow/GameManager.h"
#include "services/gdpr/PopUpGDPR.h"
#include "tests/support/TempDir.h"

namespace {

// Starts a headless game for a chosen region and lets a bot play it frame by frame, noting on the
// way whether the consent pop-up was ever on screen.
class AutoplayPopUpTest : public ::testing::Test {
protected:
    void StartHost(const std::string& region) {
        const char* source = std::getenv("LIFEPATH_SOURCE_DIR");
        ASSERT_NE(source, nullptr) << "LIFEPATH_SOURCE_DIR is not set";
        LifepathApp::Options options;
        options.headless = true;
        // Content is read from the source tree, while saved data goes to the test's own temporary
        // folder.
        options.contentDir = std::filesystem::path(source) / "content";
        options.dataDir = m_temp.Path() / "data";
        options.region = region;
        std::string error;
        m_host = LifepathApp::GameHost::Start(options, error);
        ASSERT_NE(m_host, nullptr) << error;
    }
    void TearDown() override {
        // The host is null when Start failed, and tear-down runs in that case too.
        if (m_host) m_host->World().Quit();
    }
    // Frames until a run has started, at most `limit`; answers whether one did.
    bool PlayUntilRunning(LifepathApp::AutoplayBot& bot, int limit) {
        Engine::World& world = m_host->World();
        for (int i = 0; i < limit; ++i) {
            // The bot acts before the tick, so that its touches are there for the frame that
            // follows. At 1/60 second a frame, the limit of 1200 used below is 20 seconds of game
            // time.
            bot.BeforeFrame(world);
            world.Tick(1.0 / 60.0);
            // Once set, the flag stays set: the pop-up has to be closed before play goes on, so
            // looking for it at the end would miss it.
            if (world.FindObjectOfType<ZBGDPR::PopUpGDPR>()) m_sawConsent = true;
            if (ZBGameplay::GameManager::Exist() && ZBGameplay::GameManager::Instance()->GameRunning()) return true;
        }
        return false;
    }

    // Declared before m_host, so it is destroyed after it and the data folder outlives the game
    // that uses it.
    TestSupport::TempDir m_temp;
    std::unique_ptr<LifepathApp::GameHost> m_host;
    bool m_sawConsent = false;
};

TEST_F(AutoplayPopUpTest, TicksAgreesAndPlaysOnInAConsentCountry) {
    StartHost("DE");
    LifepathApp::AutoplayBot bot(LifepathApp::MakeAutoplayStrategy("good"));
    ASSERT_TRUE(PlayUntilRunning(bot, 1200)) << "the run never started";
    EXPECT_TRUE(m_sawConsent);
    EXPECT_GE(bot.PopUpTaps(), 3) << "tick, agree, then close";
    EXPECT_TRUE(ZBCore::Zezarude::GDPR()->HasGivenConsent());
    EXPECT_TRUE(ZBCore::Zezarude::GDPR()->CanTrack());
}

TEST_F(AutoplayPopUpTest, NoPopUpOutsideTheConsentCountries) {
    StartHost("US");
    LifepathApp::AutoplayBot bot(LifepathApp::MakeAutoplayStrategy("evil"));
    ASSERT_TRUE(PlayUntilRunning(bot, 1200));
    EXPECT_FALSE(m_sawConsent);
    EXPECT_EQ(bot.PopUpTaps(), 0);
    // Outside the consent countries tracking is allowed although nobody was asked.
    EXPECT_TRUE(ZBCore::Zezarude::GDPR()->CanTrack());
}

TEST(AutoplayStrategyStars, EachStrategyRatesAsItPlays) {
    EXPECT_EQ(LifepathApp::MakeAutoplayStrategy("good")->StarRating(), 5);
    EXPECT_EQ(LifepathApp::MakeAutoplayStrategy("evil")->StarRating(), 1);
    // The mixed rating depends on the seed, so twenty seeds are held to the range of one to five
    // stars and not to a fixed value.
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        const int stars = LifepathApp::MakeAutoplayStrategy("mixed", seed)->StarRating();
        EXPECT_GE(stars, 1);
        EXPECT_LE(stars, 5);
    }
}

}  // namespace
