/*
 * Checks how 64-bit integers and booleans are kept in a preference store: the first as decimal
 * text, the second as the integers 1 and 0. Tests write through PlayerPrefsExtension and look at
 * the raw entry, or plant a raw entry and read it back. One test runs a world without a store.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/world/Platform.h"
#include "tests/support/WorldFixture.h"
#include "toolkit/extensions/PlayerPrefsExtension.h"

namespace {

using ZBGameplay::PlayerPrefsExtension;

class PlayerPrefsExtensionTest : public TestSupport::WorldFixture {
protected:
    PlayerPrefsExtensionTest() {
        m_platform.preferences = m_prefs.get();
        GetWorld().SetPlatform(&m_platform);
    }

    std::unique_ptr<Engine::PreferenceStore> m_prefs = Engine::PreferenceStore::InMemory();
    Engine::Platform m_platform;
};

TEST_F(PlayerPrefsExtensionTest, LongsAreDecimalTextAndReadBackWhole) {
    PlayerPrefsExtension::SetLong("stamp", 1'700'000'000'123LL);
    EXPECT_EQ(m_prefs->GetString("stamp"), "1700000000123");
    EXPECT_EQ(PlayerPrefsExtension::GetLong("stamp", 5), 1'700'000'000'123LL);
    // The most negative value has no positive counterpart, so a reader that parses the digits
    // first and negates afterwards would overflow.
    PlayerPrefsExtension::SetLong("low", INT64_MIN);
    EXPECT_EQ(PlayerPrefsExtension::GetLong("low", 5), INT64_MIN);

    struct Case {
        const char* stored;
        std::int64_t read;
    };
    // The default 5 tells two outcomes apart: empty text counts as no value, while text that is
    // not a whole number or overflows 64 bits reads as 0.
    for (const Case& c : {Case{"", 5}, Case{"abc", 0}, Case{"12x", 0}, Case{"99999999999999999999", 0}}) {
        SCOPED_TRACE(c.stored);
        m_prefs->SetString("text", c.stored);
        EXPECT_EQ(PlayerPrefsExtension::GetLong("text", 5), c.read);
    }
    EXPECT_EQ(PlayerPrefsExtension::GetLong("missing", 42), 42);
}

TEST_F(PlayerPrefsExtensionTest, BooleansAreOneOrZero) {
    PlayerPrefsExtension::SetBool("flag", true);
    EXPECT_EQ(m_prefs->GetInt("flag", -1), 1);
    EXPECT_TRUE(PlayerPrefsExtension::GetBool("flag", false));
    PlayerPrefsExtension::SetBool("flag", false);
    EXPECT_FALSE(PlayerPrefsExtension::GetBool("flag", true));
    // 1 alone reads as true; 2 gives false even with a default of true.
    m_prefs->SetInt("two", 2);
    EXPECT_FALSE(PlayerPrefsExtension::GetBool("two", true));
    EXPECT_TRUE(PlayerPrefsExtension::GetBool("missing", true));
    EXPECT_FALSE(PlayerPrefsExtension::GetBool("missing", false));
}

TEST(PlayerPrefsExtensionNoStoreTest, WithoutAStoreReadsGiveTheDefault) {
    Engine::LogCapture log;
    // No platform is set here, so the write of 3 is lost and the read gives 9.
    TestSupport::TestWorld world;
    PlayerPrefsExtension::SetLong("stamp", 3);
    EXPECT_EQ(PlayerPrefsExtension::GetLong("stamp", 9), 9);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no preference store"));
}

}  // namespace
