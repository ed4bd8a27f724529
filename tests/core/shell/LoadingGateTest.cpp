#include <gtest/gtest.h>

#include "core/interfaces/GameCoreInterface.h"
#include "core/shell/ZBLoadEvents.h"
#include "core/shell/ZBLoadGameSettings.h"
#include "core/shell/ZBLoadManager.h"
#include "core/shell/ZBLoadScreen.h"
#include "engine/content/Resources.h"
#include "engine/scene/Ref.h"
#include "tests/core/ui/CoreUITestScene.h"

namespace {

struct ClosedCounter {
    ClosedCounter() { ZBCore::ZBLoadEvents::LoadScreenClosedEvent.Add(this, &ClosedCounter::Closed); }
    ~ClosedCounter() { ZBCore::ZBLoadEvents::LoadScreenClosedEvent.Remove(this, &ClosedCounter::Closed); }
    void Closed() { ++count; }
    int count = 0;
};

class LoadingGateTest : public CoreUITest::CoreUIFixture {
protected:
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
    EXPECT_NE(screen->GetComponent<ZBCore::ZBLoadScreen>(), nullptr);

    Engine::GameObject& settingsWait = Create("Wait");
    Engine::GameObject& levelLoad = Create("Level");
    m_loads.RegisterObject(&settingsWait);
    m_loads.RegisterObject(&settingsWait);
    m_loads.RegisterObject(&levelLoad);
    m_loads.UnregisterObject(&settingsWait);
    Step();
    EXPECT_TRUE(screen);
    EXPECT_EQ(m_closed.count, 0);

    m_loads.UnregisterObject(&levelLoad);
    m_loads.UnregisterObject(&levelLoad);
    m_loads.UnregisterObject(&settingsWait);
    Step();
    EXPECT_FALSE(screen);
    EXPECT_EQ(m_closed.count, 1);
}

TEST_F(LoadingGateTest, TheLoadingScreenStaysAboveScreensShownAfterIt) {
    m_loads.Initialise(m_settings, m_canvas);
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
    Step(2, 0.1);
    EXPECT_FALSE(screen);
    EXPECT_EQ(m_closed.count, 1);
}

TEST_F(LoadingGateTest, WithoutATemplateThereIsNoScreenButTheGateStillOpens) {
    m_settings->m_loadingScreenPrefab = {};
    m_loads.Initialise(m_settings, m_canvas);
    EXPECT_EQ(m_loads.GetLoadScreen(), nullptr);
    Engine::GameObject& loader = Create("Loader");
    ZBCore::Zezarude::GameCore()->RegisterObject(&loader);
    ZBCore::Zezarude::GameCore()->UnregisterObject(&loader);
    EXPECT_EQ(m_closed.count, 1);
}

}  // namespace
