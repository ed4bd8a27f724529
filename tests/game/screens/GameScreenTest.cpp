/*
 * Checks the in-game screen built from its real template: how it shows and hides the question box,
 * and how it leaves when a stage ends. The fixture places the template on a bare canvas, and the
 * tests then drive it mostly through gameplay events, as the running game does. Results are read
 * from the screen's own box, text, animator and canvas group.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/events/GameplayEvents.h"
#include "game/screens/GameScreen.h"
#include "tests/game/screens/ScreenContent.h"
#include "tests/game/support/GameServices.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace ZBGameplay;

// The authored game screen on a canvas of its own.
class GameScreenTest : public GameTestSupport::GameServices, public TestSupport::WorldFixture {
protected:
    // The order matters: types are registered and templates copied before anything is loaded,
    // since the template can only be built from known types and files in the content folder.
    void SetUp() override {
        ScreenTestSupport::RegisterScreenContentTypes();
        ScreenTestSupport::CopyScreenTemplates(ContentRoot());
        ASSERT_NE(LoadSceneJson(R"({"objects": [{"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]}]})"),
                  nullptr);
        Engine::GameObject* screen = GetWorld().Instantiate(
            GetWorld().Content().LoadTemplate("Prefabs/Screens/GameScreen"), &Find("Canvas")->GetTransform());
        ASSERT_NE(screen, nullptr);
        m_screen = screen->GetComponent<GameScreen>();
        ASSERT_NE(m_screen, nullptr);
        // One frame passes so that the screen has started before a test sends it events.
        Step();
    }

    Engine::GameObject& Box() { return *m_screen->m_questionBox; }
    const std::string& Shown() { return m_screen->m_questionText->GetText(); }
    Engine::AnimatorStateInfo Animation() { return m_screen->m_animator->GetCurrentAnimatorStateInfo(); }

    GameScreen* m_screen = nullptr;
    Engine::LogCapture m_log;
};

TEST_F(GameScreenTest, AQuestionShowsTheBoxWithItsIntroAndAnEmptyOneClearsIt) {
    EXPECT_FALSE(Box().ActiveSelf()) << "the run starts without a question";
    EXPECT_FALSE(Animation().valid);
    // An empty question asked with the intro plays no intro, however it comes.
    m_screen->ShowQuestion("", true);
    // The direct call above and this event are two ways to the same display, and neither may start
    // the intro for an empty text.
    GameplayEvents::SendNewQuestionEvent("");
    EXPECT_FALSE(Animation().IsName(GameScreen::ANIM_QUESTIONINTRO)) << "no intro for an empty question";
    EXPECT_FALSE(Box().ActiveSelf());

    GameplayEvents::SendNewQuestionEvent("Share your toys?");
    EXPECT_TRUE(Box().ActiveSelf());
    EXPECT_EQ(Shown(), "Share your toys?");
    EXPECT_TRUE(Animation().IsName(GameScreen::ANIM_QUESTIONINTRO));
    // One second is enough for the intro to finish, after which the box must be left at scale 1.
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(Box().GetTransform().LocalScale().x, 1.0f) << "the intro ends at full size";

    GameplayEvents::SendNewQuestionEvent("");
    EXPECT_FALSE(Box().ActiveSelf());
    EXPECT_EQ(Shown(), "");
}

TEST_F(GameScreenTest, TheStageEndFadesTheScreenOutAndStopsItsInput) {
    GameplayEvents::SendStageCompleteEvent();
    // No Step comes between the event and this check, so the fade has to take effect at once.
    EXPECT_FLOAT_EQ(m_screen->m_canvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(m_screen->m_canvasGroup->Interactable());
}

}  // namespace
