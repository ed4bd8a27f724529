// The connection check refusing play: without network, a configured force-connection
// pop-up and an enabled record whose thresholds the play statistics have reached, the
// check shows the pop-up and refuses; anything short of that lets play go on.

#include <gtest/gtest.h>

#include <optional>

#include "core/network/NetworkSettingsManager.h"
#include "core/save/SaveDataManager.h"
#include "core/stats/UseStatsManager.h"
#include "core/ui/PopUpForceConnection.h"
#include "engine/net/Reachability.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/core/ui/CoreUITestScene.h"

namespace {

using ZBCore::ForceConnectionSettings;
using ZBCore::NetworkSettingsManager;

class ForceConnectionCheckTest : public CoreUITest::CoreUIFixture {
protected:
    ForceConnectionCheckTest() {
        WriteResource("Popups/ForceConnection", CoreUITest::PopUpTemplate("ForceConnection", "PopUpForceConnection"));
        m_interface->m_prefabForceConnectionPopUp = GetWorld().Content().LoadTemplate("Popups/ForceConnection");
        EXPECT_TRUE(m_save.Initialise(nullptr));
        m_stats.Initialise(&m_save);  // the first boot
        m_manager.Initialise(m_interface);
        ZBCore::Zezarude::Instance().ReleaseAllGroups();
        ZBCore::Zezarude::Instance().InitialiseCoreZezarude(&m_save, &m_stats, nullptr, nullptr, &m_coreUI, &m_manager,
                                                            nullptr, nullptr, nullptr);
        // No analytics service: the refusal's event goes nowhere, quietly.
        ZBCore::Zezarude::Instance().InitialiseAnalyticsZezarude(nullptr, nullptr);
    }

    std::unique_ptr<Engine::PreferenceStore> m_prefs = Engine::PreferenceStore::InMemory();
    ZBCore::SaveDataManager m_save{*m_prefs};
    ZBCore::UseStatsManager m_stats;
    NetworkSettingsManager m_manager;
};

TEST_F(ForceConnectionCheckTest, RefusesPlayOnlyWhenEnabledAndDueWithoutNetwork) {
    struct Case {
        const char* what;
        bool network;
        std::optional<ForceConnectionSettings> record;
        int plays;  // recorded before the check; the player has booted once, no resumed session
        bool canPlay;
    };
    const ForceConnectionSettings afterTwoGames{true, 1, 0, 2};
    // In the order of the plays, which only grow.
    const Case cases[] = {
        {"first boot, below every threshold", false, ForceConnectionSettings{true, 2, 1, 1}, 0, true},
        {"one game short", false, afterTwoGames, 1, true},
        {"due", false, afterTwoGames, 2, false},
        {"due but online", true, afterTwoGames, 2, true},
        {"no record", false, std::nullopt, 5, true},
        {"disabled", false, ForceConnectionSettings{false, 0, 0, 0}, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::ScopedReachabilityOverride reachability(c.network);
        m_manager.SetForceConnectionSource([&c] { return c.record; });
        while (m_stats.GetTotalNumberOfPlays() < c.plays) m_stats.RecordANewPlay();
        int closed = 0;
        EXPECT_EQ(m_manager.CheckCanPlay([&] { ++closed; }), c.canPlay);
        Engine::GameObject* popUp = Find("ForceConnection");
        EXPECT_EQ(popUp != nullptr, !c.canPlay) << "the pop-up shows exactly when play is refused";
        if (!popUp) continue;

        // The pop-up holds the player until the network is back, then closes with the callback.
        StepSeconds(2.0);
        EXPECT_EQ(closed, 0);
        Engine::ScopedReachabilityOverride online(true);
        StepSeconds(1.1);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(Find("ForceConnection"), nullptr);
        EXPECT_TRUE(m_manager.CheckCanPlay([] {}));
    }
}

}  // namespace
