/*
 * Checks a list accessor, reached through Instance(), that maps a position to an item and keeps a
 * current position in the preferences. The fixture puts an in-memory store behind the world's
 * platform, so the tests can read what the accessor saved. Five() refills the list and At() turns
 * a lookup into text, which lets a miss be compared like an item.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/world/Platform.h"
#include "tests/support/WorldFixture.h"
#include "toolkit/accessors/Accessor.h"

namespace {

class Themes : public ZBGameplay::Accessor<Themes, std::string> {
protected:
    std::string SetIndexSaveKey() override { return "theme"; }
    std::string SetIndexSaveSubKey() override { return "_index"; }
};

class AccessorTest : public TestSupport::WorldFixture {
protected:
    AccessorTest() {
        // The platform holds a raw pointer into m_prefs; both outlive the world, which TearDown
        // ends before the fixture's members go.
        m_platform.preferences = m_prefs.get();
        GetWorld().SetPlatform(&m_platform);
    }

    Themes& Five() {
        Themes& themes = *Themes::Instance();
        themes.SetList({"a", "b", "c", "d", "e"});
        return themes;
    }
    static std::string At(const Themes& themes, int index) {
        const std::string* item = themes.Get(index);
        return item ? *item : "none";
    }

    std::unique_ptr<Engine::PreferenceStore> m_prefs = Engine::PreferenceStore::InMemory();
    Engine::Platform m_platform;
};

TEST_F(AccessorTest, PositionsPastTheEndLoopClampOrMiss) {
    struct Case {
        const char* name;
        bool loop;
        bool clamp;
        int loopLastX;
        int index;
        const char* item;
    };
    // Whole list: 7 % 5 = 2, "c". Last two: positions past the end alternate over "d" and "e", so
    // 12 gives (12 - 5) % 2 = 1, "e".
    for (const Case& c :
         {Case{"whole list", true, false, -1, 7, "c"}, Case{"whole list, in range", true, false, -1, 3, "d"},
          Case{"last two, 5", true, false, 2, 5, "d"}, Case{"last two, 6", true, false, 2, 6, "e"},
          Case{"last two, 7", true, false, 2, 7, "d"}, Case{"last two, 12", true, false, 2, 12, "e"},
          Case{"clamping", false, true, -1, 9, "e"}, Case{"as given", false, false, -1, 2, "c"},
          Case{"as given, past the end", false, false, -1, 9, "none"}, Case{"negative", true, false, -1, -2, "a"}}) {
        SCOPED_TRACE(c.name);
        Themes& themes = Five();
        // Five() resets just the list, so a case sets all three settings itself.
        themes.m_loop = c.loop;
        themes.m_clamp = c.clamp;
        themes.m_loopLastX = c.loopLastX;
        EXPECT_EQ(At(themes, c.index), c.item);
    }
}

TEST_F(AccessorTest, ABadLoopSettingLoopsTheWholeListAndSaysSo) {
    Engine::LogCapture log;
    Themes& themes = Five();
    themes.m_loopLastX = 0;
    EXPECT_EQ(At(themes, 7), "c");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "m_loopLastX 0"));
    themes.SetList({});
    EXPECT_EQ(themes.Get(0), nullptr);
    EXPECT_EQ(themes.GetRandom(), nullptr);
}

TEST_F(AccessorTest, TheSavedPositionLivesInThePreferencesUnderKeyAndSubKey) {
    Themes& themes = Five();
    EXPECT_EQ(*themes.GetCurrent(), "a");
    themes.IncrementIndex(2);
    themes.IncrementIndex(4);
    // 2 + 4 is stored unwrapped as 6; the wrap happens on lookup, 6 % 5 = 1, "b".
    EXPECT_EQ(m_prefs->GetInt("theme_index", -1), 6);
    EXPECT_EQ(themes.GetIndex(0), 6);
    EXPECT_EQ(*themes.GetCurrent(), "b");
}

TEST_F(AccessorTest, ListsGrowAndShrinkByItem) {
    Themes& themes = *Themes::Instance();
    const std::string array[] = {"x", "y"};
    themes.SetList(array);
    themes.Add(std::vector<std::string>{"z", "x"});
    themes.Add("w");
    themes.Remove(std::vector<std::string>{"x", "q"});
    themes.Remove("w");
    // Removing "x" takes out its first occurrence and leaves the later one; "q" is not in the list
    // and changes nothing.
    EXPECT_EQ(themes.GetList(), (std::vector<std::string>{"y", "z", "x"}));
    const std::string* random = themes.GetRandom();
    ASSERT_NE(random, nullptr);
    EXPECT_NE(std::find(themes.GetList().begin(), themes.GetList().end(), *random), themes.GetList().end());
}

}  // namespace
