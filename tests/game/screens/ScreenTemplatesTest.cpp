/*
 * Builds the screen templates from the game's content and checks that each has the right screen
 * component, logs no error and has texts and buttons large enough for a phone. Paths come from the
 * game's own mapping of screen ids, so a wrong path, a broken template and a wrong component all
 * show up here. The remaining tests cover the loading cover, the life-cycle display, the room for
 * the question and ids without a screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "core/ui/Screen.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/events/GameplayEvents.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/GameScreen.h"
#include "game/screens/GameScreenManager.h"
#include "game/screens/LevelCompleteScreen.h"
#include "game/screens/LevelSelectScreen.h"
#include "game/screens/LifeCycleScreen.h"
#include "game/screens/StageCompleteScreen.h"
#include "game/screens/StartScreen.h"
#include "tests/game/screens/ScreenContent.h"
#include "tests/game/support/GameServices.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace ZBGameplay;
using ScreenID = GameScreenManager::ScreenID;

// The authored templates build without a content error and read at phone size: on a
// 1080 x 1920 canvas, texts at least 48 units high and buttons at least 160.
class ScreenTemplatesTest : public GameTestSupport::GameServices, public TestSupport::WorldFixture {
protected:
    // The canvas takes 1080 x 1920 as its reference resolution so that sizes read from the
    // templates are in the same units as the limits.
    void SetUp() override {
        ScreenTestSupport::RegisterScreenContentTypes();
        ScreenTestSupport::CopyScreenTemplates(ContentRoot());
        ASSERT_NE(LoadSceneJson(R"({"objects": [{"id": 1, "name": "Canvas", "components": [
            {"type": "Canvas"}, {"type": "CanvasScaler", "m_referenceResolution": [1080, 1920]}]}]})"),
                  nullptr);
    }

    Engine::GameObject* Build(const std::string& path) {
        // The canvas is the parent because a rect that stretches with its parent has a meaningful
        // size only below one.
        return GetWorld().Instantiate(GetWorld().Content().LoadTemplate(path), &Find("Canvas")->GetTransform());
    }
    // The checks are non-fatal and name the path and the element, so one run lists every text or
    // button that is too small.
    static void ExpectReadable(const Engine::GameObject& root, const std::string& path) {
        for (const Engine::Text* text : root.GetComponentsInChildren<Engine::Text>(true)) {
            EXPECT_GE(text->FontSize(), 48) << path << ": " << text->Name();
        }
        for (const Engine::Button* button : root.GetComponentsInChildren<Engine::Button>(true)) {
            // The height comes from the button's own rect, the area a finger can hit, and not from
            // its label.
            EXPECT_GE(button->GetComponent<Engine::RectTransform>()->Size().y, 160.0f)
                << path << ": " << button->Name();
        }
    }

    Engine::LogCapture m_log;
};

TEST_F(ScreenTemplatesTest, EveryScreenBuildsWithItsScreenComponent) {
    struct Case {
        ScreenID id;
        // A type cannot be stored in a table, so each row carries a function that casts to its own
        // screen class. The lambdas capture nothing and therefore convert to plain function
        // pointers.
        bool (*isExpected)(const ZBUserInterface::Screen*);
    };
    const Case cases[] = {
        {ScreenID::START_SCREEN,
         [](const ZBUserInterface::Screen* s) { return dynamic_cast<const StartScreen*>(s) != nullptr; }},
        {ScreenID::GAME_SCREEN,
         [](const ZBUserInterface::Screen* s) { return dynamic_cast<const GameScreen*>(s) != nullptr; }},
        {ScreenID::LEVEL_COMPLETE,
         [](const ZBUserInterface::Screen* s) { return dynamic_cast<const LevelCompleteScreen*>(s) != nullptr; }},
        {ScreenID::STAGE_COMPLETE,
         [](const ZBUserInterface::Screen* s) { return dynamic_cast<const StageCompleteScreen*>(s) != nullptr; }},
        {ScreenID::GAME_OVER,
         [](const ZBUserInterface::Screen* s) { return dynamic_cast<const GameOverScreen*>(s) != nullptr; }},
        {ScreenID::LEVEL_SELECT,
         [](const ZBUserInterface::Screen* s) { return dynamic_cast<const LevelSelectScreen*>(s) != nullptr; }},
        {ScreenID::LIFE_CYCLE_SCREEN,
         [](const ZBUserInterface::Screen* s) { return dynamic_cast<const LifeCycleScreen*>(s) != nullptr; }},
    };
    for (const Case& c : cases) {
        const std::string path = GameScreenManager::GetScreenDir(c.id);
        // Cleared on each pass, so that an error is charged to the screen being built and not to
        // an earlier one.
        m_log.Clear();
        Engine::GameObject* screen = Build(path);
        // Fatal, unlike the checks after it, because the following lines dereference the screen.
        ASSERT_NE(screen, nullptr) << path;
        // The lookup goes through the base class, as any kind of screen may come back. If there is
        // none, the cast of null gives false and the check fails.
        EXPECT_TRUE(c.isExpected(screen->GetComponent<ZBUserInterface::Screen>())) << path;
        // The log's first line is added to the failure text only if there is one, since indexing
        // an empty list would be undefined.
        EXPECT_EQ(m_log.Count(Engine::LogLevel::Error), 0u)
            << path << ": " << (m_log.Lines().empty() ? "" : m_log.Lines()[0].message);
        ExpectReadable(*screen, path);
    }
}

TEST_F(ScreenTemplatesTest, TheLoadingCoverAndTheLifeCycleDisplayBuild) {
    for (const char* path : {"Prefabs/Screens/FakeSplashScreen", "Prefabs/Screens/LifeCycle/LifeCycleDisplay"}) {
        m_log.Clear();
        // These two are built without a parent, while the screens above hang below the test's
        // canvas.
        Engine::GameObject* built = GetWorld().Instantiate(GetWorld().Content().LoadTemplate(path));
        ASSERT_NE(built, nullptr) << path;
        EXPECT_EQ(m_log.Count(Engine::LogLevel::Error), 0u) << path;
        ExpectReadable(*built, path);
    }
}

TEST_F(ScreenTemplatesTest, TheQuestionReadsLargerThanBodyText) {
    Engine::GameObject* screen = Build(GameScreenManager::GetScreenDir(ScreenID::GAME_SCREEN));
    ASSERT_NE(screen, nullptr);
    const GameScreen& game = *screen->GetComponent<GameScreen>();
    // The template has to fill in this reference, and the checks below read through it.
    ASSERT_TRUE(game.m_questionText);
    // The limit of 56 lies above the 48 that other texts must reach, and two lines of it need a
    // box at least 112 units high.
    EXPECT_GE(game.m_questionText->FontSize(), 56);
    EXPECT_GE(game.m_questionText->GetComponent<Engine::RectTransform>()->Size().y, 2.0f * 56.0f)
        << "room for two lines";
}

TEST_F(ScreenTemplatesTest, TheLoadingCoverStaysUntilTheFirstStageIsGenerated) {
    Engine::GameObject* cover =
        GetWorld().Instantiate(GetWorld().Content().LoadTemplate("Prefabs/Screens/FakeSplashScreen"));
    ASSERT_NE(cover, nullptr);
    // The Ref follows the cover's lifetime and can still be tested after the cover has been
    // destroyed.
    Engine::Ref<Engine::GameObject> alive = cover;
    EXPECT_FLOAT_EQ(cover->GetComponent<Engine::CanvasGroup>()->Alpha(), 1.0f);
    // Time alone must not remove the cover; three frames pass and it is still there, until the
    // event arrives.
    Step(3);
    EXPECT_TRUE(alive);
    GameplayEvents::SendLevelGeneratedEvent();
    // The cover is gone after the frame that follows the event, so the check has to wait for this
    // step.
    Step();
    EXPECT_FALSE(alive);
}

TEST(GameScreenManagerTest, AnIdWithoutAScreenHasNoTemplatePath) {
    EXPECT_EQ(GameScreenManager::GetScreenDir(ScreenID::NONE), "NONE");
    // The value 42 matches no screen id, and it must give the same answer as NONE instead of some
    // other screen's path.
    EXPECT_EQ(GameScreenManager::GetScreenDir(static_cast<ScreenID>(42)), "NONE");
}

}  // namespace
