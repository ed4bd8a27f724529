/*
 * Plays named states through UIAnimator on a one-object scene and steps time to see when the
 * finish callback runs and where the object ends up. PlayAnimation starts a state, and its
 * callback runs once, when the state ends or is left for another. Requests that cannot be played,
 * or that ask for a check and find the state already playing, drop their callback. A state marked
 * as relative adds its keys to the position the object started from.
 */
#include <gtest/gtest.h>

#include "core/ui/UIAnimator.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "tests/core/ui/CoreUITestScene.h"

namespace {

using ZBUserInterface::UIAnimator;

// "Slide" moves x from 0 to 10 over half a second; "Idle" loops and keys nothing.
constexpr const char* kScene = R"({"objects": [{"id": 1, "name": "Widget", "position": [100, 5, 0], "components": [
    {"type": "Animator", "m_controller": {"defaultState": "Idle", "states": [
        {"name": "Idle", "length": 1, "loop": true},
        {"name": "Slide", "length": 0.5, "tracks": [
            {"property": "position.x", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 10}]}]},
        {"name": "Fade", "length": 0.5}]}},
    {"type": "UIAnimator", "m_animStates": [
        {"animationName": "Idle"},
        {"animationName": "Slide", "isPositionRelative": true},
        {"animationName": "Fade"}]}]}]})";

class UIAnimatorTest : public TestSupport::WorldFixture {
protected:
    UIAnimatorTest() {
        // Has to come before the scene is loaded, because the JSON names its components by
        // registered type.
        CoreUITest::RegisterTestTypes();
        LoadSceneJson(kScene);
        m_widget = Find("Widget");
        m_animator = m_widget->GetComponent<UIAnimator>();
    }

    Engine::GameObject* m_widget = nullptr;
    UIAnimator* m_animator = nullptr;
};

TEST_F(UIAnimatorTest, TheFinishCallbackRunsOnceAtTheEndOfTheState) {
    int finished = 0;
    m_animator->PlayAnimation("Fade", [&] { ++finished; });
    // "Fade" is 0.5 seconds long: 0.45 is just short of its end and 0.55 just past it. The further
    // second shows that the callback is not repeated.
    StepSeconds(0.45);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(m_animator->GetCurrentAnim(), "Fade");
    StepSeconds(0.1);
    EXPECT_EQ(finished, 1);
    StepSeconds(1.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(UIAnimatorTest, LeavingTheStateCountsAsFinished) {
    int finished = 0;
    m_animator->PlayAnimation("Fade", [&] { ++finished; });
    Step(2);
    // Goes straight to the Animator, past UIAnimator, which has to find out on the next step that
    // its state was left.
    m_animator->GetAnimator()->Play("Idle");
    Step();
    EXPECT_EQ(finished, 1);
}

TEST_F(UIAnimatorTest, AStateAlreadyPlayingIsNotRestartedWhenAskedToCheck) {
    int first = 0;
    int second = 0;
    m_animator->PlayAnimation("Fade", [&] { ++first; });
    StepSeconds(0.3);
    // The last argument asks for the check. Without a restart the first play is at 0.3 + 0.25 =
    // 0.55 seconds and has finished; restarted, it would be only at 0.25.
    m_animator->PlayAnimation(
        "Fade", [&] { ++second; }, 0.0f, true);
    StepSeconds(0.25);
    EXPECT_EQ(first, 1) << "the first play was restarted";
    StepSeconds(1.0);
    // The callback of the refused play is dropped, not kept for the end of the running one.
    EXPECT_EQ(second, 0);
}

TEST_F(UIAnimatorTest, UnknownStatesAndInactiveObjectsPlayNothing) {
    Engine::LogCapture log;
    int finished = 0;
    m_animator->PlayAnimation("Missing", [&] { ++finished; });
    m_widget->SetActive(false);
    m_animator->PlayAnimation("Fade", [&] { ++finished; });
    // Switching the object on again must not start the play refused while it was off.
    m_widget->SetActive(true);
    StepSeconds(1.0);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(m_animator->GetAnimator()->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(UIAnimatorTest, RelativeClipsMoveFromWhereTheObjectStood) {
    m_animator->PlayAnimation("Slide");
    StepSeconds(0.25);
    // The object starts at x = 100, and halfway through the clip the key value is 5, giving 105.
    // The tolerance allows for whole frames; the end value 10 then gives 110, and y, which has no
    // track, stays at 5.
    EXPECT_NEAR(m_widget->GetTransform().LocalPosition().x, 105.0f, 0.5f);
    StepSeconds(1.0);
    EXPECT_NEAR(m_widget->GetTransform().LocalPosition().x, 110.0f, 1e-3f);
    EXPECT_FLOAT_EQ(m_widget->GetTransform().LocalPosition().y, 5.0f);
}

TEST_F(UIAnimatorTest, StatesAreFoundByNameAndHashAndAddedOnce) {
    UIAnimator& animator = *m_animator;
    ASSERT_NE(animator.GetAnimStateFromAnimationName("Slide"), nullptr);
    const std::int32_t hash = animator.GetAnimStateFromAnimationName("Slide")->NameHash();
    EXPECT_EQ(animator.GetAnimStateFromAnimationNameHash(hash), animator.GetAnimStateFromAnimationName("Slide"));
    // "Slide" is already among the three states of the scene and is not added again, while "Pulse"
    // becomes the fourth, at index 3. Changing index 3 therefore renames "Pulse" to "Pop".
    animator.AddState("Slide");
    animator.AddState("Pulse");
    EXPECT_EQ(animator.GetAnimationList().size(), 4u);
    animator.ChangeAnimaState(3, "Pop");
    EXPECT_TRUE(animator.HasAnimationStateWithName("Pop"));
    EXPECT_FALSE(animator.HasAnimationStateWithName("Pulse"));
}

}  // namespace
