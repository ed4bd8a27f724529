/*
 * Checks the loading gate: objects register with the load manager while they load, and when the
 * last one unregisters the screen is closed and the closed event is sent. One group of tests
 * drives the manager directly, another lets the game settings wait act as the loader, with
 * first-boot and later-boot durations. Time moves only through Step, so waits are counted in
 * frames.
 */
#include <gtest/gtest.h>

#include "core/events/GameSettingsEvents.h"
#include "core/interfaces/GameCoreInterface.h"
#include "core/registry/ports/IGameSettingsService.h"
#include "core/save/SaveDataManager.h"
#include "core/shell/ZBLoadEvents.h"
#include "core/shell/ZBLoadGameSettings.h"
#include "core/shell/ZBLoadManager.h"
#include "core/shell/ZBLoadScreen.h"
#include "core/stats/UseStatsManager.h"
#include "engine/content/Resources.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Ref.h"
#include "tests/core/ui/CoreUITestScene.h"

namespace {

// Counts closed events for one test. The event is reached statically and outlives the counter, so
// the destructor has to unsubscribe or a later send would call a dead object.
struct ClosedCounter {
    ClosedCounter() { ZBCore::ZBLoadEvents::LoadScreenClosedEvent.Add(this, &ClosedCounter::Closed); }
    ~ClosedCounter() { ZBCore::ZBLoadEvents::LoadScreenClosedEvent.Remove(this, &ClosedCounter::Closed); }
    void Closed() { ++count; }
    int count = 0;
};

class LoadingGateTest : public CoreUITest::CoreUIFixture {
protected:
    // The template is written before it is loaded, and the manager is put in the game core group
    // so that loaders can reach it there. Initialise is left to each test, which may change the
    // settings first.
    LoadingGateTest() {
        WriteResource("Loading/Screen", R"({"name": "LoadingScreen", "components": [{"type": "RectTransform"}],
            "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "m_text": "Loading"}]}]})");
        m_settings = &Create("Interfaces").AddComponent<ZBCore::GameCoreInterface>();
        m_settings->m_loadingScreenPrefab = Engine::Resources::LoadTemplate("Loading/Screen");
        FillCoreGroup();
        ZBCore::Zezarude::Instance().InitialiseGameCoreZezarude(&m_loads, nullptr);
    }

    ZBCore::ZBLoadManager m_loads;
    ZBCore::GameCoreInterface* m_settings = nullptr;
    ClosedCounter m_closed;
};

TEST_F(LoadingGateTest, RemovingTheLastLoaderClosesTheScreenExactlyOnce) {
    m_loads.Initialise(m_settings, m_canvas);
    Engine::Ref<Engine::GameObject> screen = m_loads.GetLoadScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->GetTransform().Parent(), &m_canvas->GetTransform());
    // The template lists no such component, so it is added when the screen is made.
    EXPECT_NE(screen->GetComponent<ZBCore::ZBLoadScreen>(), nullptr);

    Engine::GameObject& settingsWait = Create("Wait");
    Engine::GameObject& levelLoad = Create("Level");
    // Registering twice counts once: the single unregister below removes this object fully, and
    // only levelLoad still holds the screen.
    m_loads.RegisterObject(&settingsWait);
    m_loads.RegisterObject(&settingsWait);
    m_loads.RegisterObject(&levelLoad);
    m_loads.UnregisterObject(&settingsWait);
    Step();
    EXPECT_TRUE(screen);
    EXPECT_EQ(m_closed.count, 0);

    // The first call empties the gate and closes the screen. The two after it name objects that
    // are no longer registered and must not send the event again.
    m_loads.UnregisterObject(&levelLoad);
    m_loads.UnregisterObject(&levelLoad);
    m_loads.UnregisterObject(&settingsWait);
    Step();
    EXPECT_FALSE(screen);
    EXPECT_EQ(m_closed.count, 1);
}

TEST_F(LoadingGateTest, TheLoadingScreenStaysAboveScreensShownAfterIt) {
    m_loads.Initialise(m_settings, m_canvas);
    // Becomes the canvas's last child, drawn on top, until the load screen moves back behind it in
    // child order during the step.
    Create("StartScreen", &m_canvas->GetTransform());
    Step();
    const Engine::Transform& canvas = m_canvas->GetTransform();
    EXPECT_EQ(&canvas.GetChild(canvas.ChildCount() - 1), &m_loads.GetLoadScreen()->GetTransform());
}

TEST_F(LoadingGateTest, TheSettingsWaitHoldsTheScreenForItsFirstBootTimeInCappedSteps) {
    m_loads.Initialise(m_settings, m_canvas);
    Engine::Ref<Engine::GameObject> screen = m_loads.GetLoadScreen();
    Create("SettingsWait").AddComponent<ZBCore::ZBLoadGameSettings>();
    // Frames of 0.1 s count only 1/30 s each: 2.5 s of waiting takes 75 frames.
    Step(74, 0.1);
    EXPECT_TRUE(screen);
    // 74 frames count as 2.47 s, just short of 2.5 s; with two more it is 2.53 s.
    Step(2, 0.1);
    EXPECT_FALSE(screen);
    EXPECT_EQ(m_closed.count, 1);
}

TEST_F(LoadingGateTest, WithoutATemplateThereIsNoScreenButTheGateStillOpens) {
    m_settings->m_loadingScreenPrefab = {};
    m_loads.Initialise(m_settings, m_canvas);
    EXPECT_EQ(m_loads.GetLoadScreen(), nullptr);
    Engine::GameObject& loader = Create("Loader");
    // Goes through the group rather than m_loads, as a loader would. With no screen to take down,
    // the event is sent without a step.
    ZBCore::Zezarude::GameCore()->RegisterObject(&loader);
    ZBCore::Zezarude::GameCore()->UnregisterObject(&loader);
    EXPECT_EQ(m_closed.count, 1);
}

// What the settings say about the wait of later boots.
class TimeoutSettings : public ZBCore::IGameSettingsService {
public:
    // An empty timeout stands for a missing settings record; otherwise the value is in
    // milliseconds.
    explicit TimeoutSettings(std::optional<std::int64_t> timeout) : m_timeout(timeout) {}
    std::shared_ptr<const ZBGameSettings::GameSettings::GameSettings> GetGameSettings() override { return nullptr; }
    std::optional<ZBCore::ForceConnectionSettings> GetForceConnectionSettings() override { return std::nullopt; }
    std::optional<std::int64_t> GetLoadGameSettingsTimeout() override { return m_timeout; }

private:
    std::optional<std::int64_t> m_timeout;
};

// A later boot: the wait is the settings' own, or 1 s without their record, and the
// settings' arrival ends it at once.
class LaterBootGateTest : public LoadingGateTest {
protected:
    void Boot(ZBCore::IGameSettingsService* settings) {
        ASSERT_TRUE(m_save.Initialise(nullptr));
        // Repeated on the same save so that the boot count is past the first boot, whose longer
        // fixed wait would otherwise apply.
        for (int boot = 0; boot < 3; ++boot) m_stats.Initialise(&m_save);
        // The base fixture has already filled the groups; they are released so they can be filled
        // again with this test's save, stats and settings.
        ZBCore::Zezarude::Instance().ReleaseAllGroups();
        ZBCore::Zezarude::Instance().InitialiseCoreZezarude(&m_save, &m_stats, nullptr, nullptr, &m_coreUI, nullptr,
                                                            nullptr, nullptr, nullptr);
        ZBCore::Zezarude::Instance().InitialiseGameCoreZezarude(&m_loads, nullptr);
        ZBCore::Zezarude::Instance().InitialiseGameSettingsZezarude(settings);
        m_loads.Initialise(m_settings, m_canvas);
        m_screen = m_loads.GetLoadScreen();
        // Added last, when the services it asks and the manager it registers with are in place.
        m_wait = &Create("SettingsWait").AddComponent<ZBCore::ZBLoadGameSettings>();
    }

    // Must stay declared before m_save, which is constructed from it and is destroyed first.
    std::unique_ptr<Engine::PreferenceStore> m_prefs = Engine::PreferenceStore::InMemory();
    ZBCore::SaveDataManager m_save{*m_prefs};
    ZBCore::UseStatsManager m_stats;
    Engine::Ref<Engine::GameObject> m_screen;
    ZBCore::ZBLoadGameSettings* m_wait = nullptr;
};

TEST_F(LaterBootGateTest, WaitsAsLongAsTheSettingsSay) {
    TimeoutSettings settings(500);
    Boot(&settings);
    Step(14, 1.0 / 30.0);  // 0.47 s
    EXPECT_TRUE(m_screen);
    // Brings the wait to 16 / 30 = 0.53 s, past the 500 ms limit.
    Step(2, 1.0 / 30.0);
    EXPECT_FALSE(m_screen);
    EXPECT_FALSE(m_wait && m_wait->SettingsArrived());
}

TEST_F(LaterBootGateTest, WithoutTheSettingsRecordTheWaitIsOneSecond) {
    TimeoutSettings settings(std::nullopt);
    Boot(&settings);
    Step(29, 1.0 / 30.0);
    EXPECT_TRUE(m_screen);
    // 29 frames are 0.97 s, still short of the second; 31 are 1.03 s.
    Step(2, 1.0 / 30.0);
    EXPECT_FALSE(m_screen);
}

TEST_F(LaterBootGateTest, TheSettingsArrivalEndsTheWait) {
    // A minute, far beyond the few frames stepped here, so only the arrival can end the wait.
    TimeoutSettings settings(60000);
    Boot(&settings);
    Step(3);
    EXPECT_TRUE(m_screen);
    ZBGameSettings::GameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    EXPECT_TRUE(m_wait->SettingsArrived());
    // The arrival is noted at once, but the screen goes only with the next frame.
    Step();
    EXPECT_FALSE(m_screen);
    EXPECT_EQ(m_closed.count, 1);
}

}  // namespace
