#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using Engine::Animator;

// A pop-up whose "Intro" fades its box in and slides it up from 300 below; "Idle" loops.
constexpr const char* kPopup = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Popup", "components": [
       {"type": "Animator", "m_controller": {"states": [
          {"name": "Idle", "length": 1, "loop": true},
          {"name": "Intro", "length": 0.5, "tracks": [
             {"path": "Box", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]},
             {"path": "Box", "property": "anchoredPosition.y", "keys": [{"time": 0, "value": -300}, {"time": 0.5, "value": 0}]}]},
          {"name": "Left", "length": 1, "loop": true, "tracks": [{"property": "position.x", "keys": [{"time": 0, "value": 0}]}]},
          {"name": "Right", "length": 1, "loop": true, "tracks": [{"property": "position.x", "keys": [{"time": 0, "value": 10}]}]}
       ]}}],
     "children": [
       {"name": "Box", "components": [
          {"type": "RectTransform", "m_sizeDelta": [600, 400], "m_anchoredPosition": [25, 40]},
          {"type": "CanvasGroup"}, {"type": "Image"}]}]}]}]})";

class AnimatorPlayback : public UITest::UIFixture {
protected:
    Animator& Popup() { return Get<Animator>("Popup"); }
    float BoxAlpha() { return Get<Engine::CanvasGroup>("Box").Alpha(); }
    Engine::Vector2 BoxPosition() { return Get<Engine::RectTransform>("Box").AnchoredPosition(); }
};

TEST_F(AnimatorPlayback, PlaysAStateToItsEndAndThenCallsBack) {
    ASSERT_NE(LoadSceneJson(kPopup), nullptr);
    std::vector<std::string> finished;
    Popup().OnStateFinished().Add(this,
                                  [&](const Engine::AnimationStateFinished& done) { finished.push_back(done.name); });
    int callbacks = 0;
    ASSERT_TRUE(Popup().Play("Intro", 0, 0.0f, [&] { ++callbacks; }));
    EXPECT_FLOAT_EQ(BoxAlpha(), 1.0f);  // nothing is written before the next frame

    Step(15, 1.0 / 60.0);  // a quarter of a second
    EXPECT_NEAR(BoxAlpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(BoxPosition().y, -150.0f, 0.1f);
    EXPECT_FLOAT_EQ(BoxPosition().x, 25.0f);  // only y is keyed
    EXPECT_EQ(callbacks, 0);

    StepSeconds(0.3);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(finished, std::vector<std::string>{"Intro"});
    EXPECT_FLOAT_EQ(BoxAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(BoxPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(Popup().GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);

    StepSeconds(1.0);
    EXPECT_EQ(callbacks, 1);  // once per play
    EXPECT_EQ(finished.size(), 1u);

    // Code may drive a property no playing state keys.
    Get<Engine::CanvasGroup>("Box").SetAlpha(0.2f);
    Popup().Play("Idle");
    Step(3);
    EXPECT_FLOAT_EQ(BoxAlpha(), 0.2f);
    Popup().OnStateFinished().RemoveAll(this);
}

TEST_F(AnimatorPlayback, AReplacedPlayNeverCallsBack) {
    ASSERT_NE(LoadSceneJson(kPopup), nullptr);
    int callbacks = 0;
    Popup().Play("Intro", 0, 0.0f, [&] { ++callbacks; });
    Step(5);
    Popup().Play("Idle");
    StepSeconds(1.0);
    Popup().Play("Intro");  // a new play without a callback: the old one must not fire
    StepSeconds(1.0);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(AnimatorPlayback, CrossFadeBlendsTheTwoStatesByWeight) {
    ASSERT_NE(LoadSceneJson(kPopup), nullptr);
    Popup().Play("Left");
    Step();
    Popup().CrossFade("Right", 0.5f);
    Step(15, 1.0 / 60.0);
    EXPECT_TRUE(Popup().IsInTransition());
    EXPECT_NEAR(Find("Popup")->GetTransform().LocalPosition().x, 5.0f, 1e-3f);
    EXPECT_TRUE(Popup().GetNextAnimatorStateInfo().IsName("Right"));
    Step(15, 1.0 / 60.0);
    EXPECT_FALSE(Popup().IsInTransition());
    EXPECT_TRUE(Popup().GetCurrentAnimatorStateInfo().IsName("Right"));
    EXPECT_FLOAT_EQ(Find("Popup")->GetTransform().LocalPosition().x, 10.0f);
}

// A state held at its end keeps its pose without evaluating it again; every change to
// the play, the layer weight or the rest values must still show.
TEST_F(AnimatorPlayback, AHeldPoseIsWrittenAgainAndFollowsChangesToThePlay) {
    ASSERT_NE(LoadSceneJson(kPopup), nullptr);
    auto& box = Get<Engine::RectTransform>("Box");
    auto& group = Get<Engine::CanvasGroup>("Box");
    Popup().Play("Intro");
    StepSeconds(1.0);  // held at its end
    ASSERT_FLOAT_EQ(BoxAlpha(), 1.0f);

    group.SetAlpha(0.2f);  // code moves what the held state keys: the next frame puts it back
    Step();
    EXPECT_FLOAT_EQ(BoxAlpha(), 1.0f);

    box.SetAnchoredPosition({99.0f, 7.0f});
    Popup().Rebind();  // x is not keyed: its new rest value shows
    Step();
    EXPECT_FLOAT_EQ(BoxPosition().x, 99.0f);
    EXPECT_FLOAT_EQ(BoxPosition().y, 0.0f);

    Popup().Play("Intro", 0, 0.5f);  // the same state again, halfway, from a held pose
    Step(1, 1e-6);
    EXPECT_NEAR(BoxAlpha(), 0.5f, 1e-3f);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(BoxAlpha(), 1.0f);

    Popup().CrossFade("Idle", 0.5f);  // Idle keys nothing: the alpha fades towards its rest (1)
    group.SetAlpha(0.3f);
    Step();
    EXPECT_FLOAT_EQ(BoxAlpha(), 1.0f);  // still keyed during the fade
    StepSeconds(1.0);
    group.SetAlpha(0.3f);
    Step(2);
    EXPECT_FLOAT_EQ(BoxAlpha(), 0.3f);  // the fade is over: nothing keys it any more

    Popup().Play("Intro");
    StepSeconds(1.0);
    Popup().Stop();  // a stopped animator writes nothing, held pose or not
    group.SetAlpha(0.4f);
    Step(2);
    EXPECT_FLOAT_EQ(BoxAlpha(), 0.4f);
}

TEST_F(AnimatorPlayback, UnscaledAnimatorsRunWhileGameTimeIsStopped) {
    ASSERT_NE(LoadSceneJson(kPopup), nullptr);
    GetWorld().Time().SetTimeScale(0.0f);
    Popup().Play("Intro");
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(BoxAlpha(), 0.0f);  // scaled time: frozen at the first key

    Popup().SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    StepSeconds(0.25);
    EXPECT_NEAR(BoxAlpha(), 0.5f, 0.02f);
}

TEST_F(AnimatorPlayback, ReEnablingRestartsTheDefaultStateUnlessKept) {
    ASSERT_NE(LoadSceneJson(R"({"objects": [{"name": "Spinner", "components": [
        {"type": "Animator", "m_controller": {"defaultState": "Spin", "states": [
           {"name": "Spin", "length": 2, "loop": true, "tracks": [{"property": "rotation.z",
              "keys": [{"time": 0, "value": 0}, {"time": 2, "value": 360}]}]}]}}]}]})"),
              nullptr);
    auto& spinner = Get<Animator>("Spinner");
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        spinner.SetKeepStateOnDisable(keep);
        spinner.Play("Spin");
        StepSeconds(0.5);
        spinner.SetEnabled(false);
        spinner.SetEnabled(true);
        const float expected = keep ? 0.25f : 0.0f;
        EXPECT_NEAR(spinner.GetCurrentAnimatorStateInfo().normalizedTime, expected, 0.01f);
    }
}

TEST_F(AnimatorPlayback, ControllerFilesAreSharedAndKeyColoursAndChildren) {
    WriteResource("Animations/Blink", R"({"states": [
        {"name": "Blink", "length": 1, "tracks": [
           {"path": "Lamp", "property": "color", "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 1, "value": [1, 0, 0, 0.5]}]},
           {"path": "Missing/Part", "property": "scale", "keys": [{"time": 0, "value": [2, 2, 2]}]}]}]})");
    Engine::LogCapture log;
    ASSERT_NE(LoadSceneJson(R"({"objects": [
        {"name": "A", "components": [{"type": "Animator", "m_controller": {"resource": "Animations/Blink"}}],
         "children": [{"name": "Lamp", "components": [{"type": "Image"}]}]},
        {"name": "B", "components": [{"type": "Animator", "m_controller": {"resource": "Animations/Blink"}}]}]})"),
              nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Missing/Part"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "no child \"Lamp\""));  // B has no lamp
    EXPECT_EQ(Get<Animator>("A").ControllerDefinition(), Get<Animator>("B").ControllerDefinition());

    Get<Animator>("A").Play("Blink");
    StepSeconds(0.5);
    const Engine::Color color = Get<Engine::Image>("Lamp").GetColor();
    EXPECT_NEAR(color.g, 0.5f, 0.02f);
    EXPECT_NEAR(color.a, 0.75f, 0.02f);
    EXPECT_FLOAT_EQ(color.r, 1.0f);
}

TEST_F(AnimatorPlayback, BadControllersAreReportedAndPlayingThemDoesNothing) {
    Engine::LogCapture log;
    ASSERT_NE(LoadSceneJson(R"({"objects": [
        {"name": "A", "components": [{"type": "Animator", "m_controller": {"resource": "Animations/Nowhere"}}]},
        {"name": "B", "components": [{"type": "Animator", "m_controller": {"states": [{"name": "X", "tracks": [{"property": "hue"}]}]}}]}]})"),
              nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Animations/Nowhere"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "states[0].tracks[0].property"));
    EXPECT_FALSE(Get<Animator>("A").Play("Intro"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "has no controller"));
    EXPECT_TRUE(Get<Animator>("B").HasState("X"));
    EXPECT_FALSE(Get<Animator>("B").Play("Y"));
    Step();
}

}  // namespace
