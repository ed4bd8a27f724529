/*
 * Drives presses, moves and releases through the input system and checks which components hear of
 * them. Input is queued for a finger and takes effect on the next Step, so the tests step after
 * each change. A press finds the topmost raycast target and climbs from there to a component that
 * handles it; the release and drags then go to the one that took the press. Results are read from
 * a counter called by the button's authored action, from a code listener, or from a probe that
 * logs events as text.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIAction.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using Engine::PointerEventData;
using Engine::Vector2;

// Records every pointer event it takes, as "Down@x,y" etc.
class Probe : public Engine::Component,
              public Engine::IPointerDownHandler,
              public Engine::IPointerUpHandler,
              public Engine::IDragHandler,
              public Engine::IPointerClickHandler {
public:
    std::vector<std::string> events;

    void OnPointerDown(const PointerEventData& data) override { Record("Down", data.position); }
    void OnPointerUp(const PointerEventData& data) override { Record("Up", data.position); }
    // Drag logs the movement since the last frame, while the other three log the pointer's
    // position.
    void OnDrag(const PointerEventData& data) override { Record("Drag", data.delta); }
    void OnPointerClick(const PointerEventData& data) override { Record("Click", data.position); }

private:
    // fmt prints a whole-number float without a decimal part, so 500.0f becomes "500" and the
    // expected strings can stay short.
    void Record(const char* what, Vector2 at) { events.push_back(fmt::format("{}@{},{}", what, at.x, at.y)); }
};

class ClickCounter : public Engine::Component {
public:
    int count = 0;
    void Count() { ++count; }
};

// A panel in the lower half with a button; the button's image takes the presses.
constexpr const char* kPanel = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": 1, "name": "Counter", "components": [{"type": "ClickCounter"}]},
    {"name": "Panel", "components": [
       {"type": "RectTransform", "m_anchorMin": [0, 0], "m_anchorMax": [1, 0.5], "m_sizeDelta": [0, 0]}],
     "children": [
       {"name": "Play", "components": [
          {"type": "RectTransform", "m_sizeDelta": [400, 200]},
          {"type": "Image"},
          {"type": "Button", "m_onClick": [{"target": {"ref": 1, "component": "ClickCounter"}, "method": "Count"}]}]}]}]}]})";

class UIPointer : public UITest::UIFixture {
protected:
    // Both registrations must come before a scene is loaded: the JSON names the component type and
    // its "Count" operation as strings, which are looked up while loading.
    UIPointer() {
        Engine::RegisterComponent<ClickCounter>("ClickCounter");
        Engine::RegisterUIAction<ClickCounter>("Count", &ClickCounter::Count);
    }
    int Clicks() { return Get<ClickCounter>("Counter").count; }
    // The panel spans y 0 to 960, so its centred 400 x 200 button covers x 340 to 740 and y 380 to
    // 580. This point is the button's centre; the other, at y 1500, is above the panel, where
    // there is no raycast target.
    static constexpr Vector2 kOnButton{540.0f, 480.0f};
    static constexpr Vector2 kOffButton{540.0f, 1500.0f};
};

TEST_F(UIPointer, AButtonClicksWhenPressedAndReleasedOnItWhileInteractable) {
    ASSERT_NE(LoadSceneJson(kPanel), nullptr);
    auto& button = Get<Engine::Button>("Play");
    int eventClicks = 0;
    // The listener is registered under `this` so that RemoveAll can find it at the end. It holds a
    // reference to a local variable and must not stay on the button after the test returns.
    button.OnClick().Add(this, [&eventClicks] { ++eventClicks; });

    Tap(kOnButton);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(eventClicks, 1);

    struct Case {
        const char* what;
        Vector2 press;
        Vector2 release;
    };
    // A click needs both ends of the tap on the button. The count stays at 1 in both cases, and
    // the button must not be left looking pressed when the finger lifts elsewhere.
    for (const Case& c :
         {Case{"released elsewhere", kOnButton, kOffButton}, Case{"pressed elsewhere", kOffButton, kOnButton}}) {
        SCOPED_TRACE(c.what);
        Tap(c.press, c.release);
        EXPECT_EQ(Clicks(), 1);
        EXPECT_FALSE(button.IsPressed());
    }

    button.SetInteractable(false);
    Tap(kOnButton);
    EXPECT_EQ(Clicks(), 1);
    button.SetInteractable(true);

    // The group sits on the button's parent, so this checks that a group's setting reaches the
    // controls below it.
    auto& group = Find("Panel")->AddComponent<Engine::CanvasGroup>();
    group.SetInteractable(false);
    Tap(kOnButton);
    EXPECT_EQ(Clicks(), 1);
    group.SetInteractable(true);

    // Exactly one more click, on both paths, shows that the refused taps were dropped and not kept
    // for later.
    Tap(kOnButton);
    EXPECT_EQ(Clicks(), 2);
    EXPECT_EQ(eventClicks, 2);
    button.OnClick().RemoveAll(this);
}

TEST_F(UIPointer, EventsBubbleToTheNearestHandlerAndUpFollowsThePress) {
    ASSERT_NE(LoadSceneJson(kPanel), nullptr);
    // The panel has no image of its own: presses on its button's image reach it only
    // when the button does not take them.
    auto& probe = Find("Panel")->AddComponent<Probe>();
    // With the button disabled its image still catches the press, and the event climbs past it to
    // the probe on the panel.
    Get<Engine::Button>("Play").SetEnabled(false);

    Input().Press(0, {500.0f, 450.0f});
    Step();
    Input().Move(0, {520.0f, 440.0f});
    Step();
    Step();                              // no movement: no drag
    // Measured from the last position (520, 440), this move is (380, 1260), not the distance from
    // the press.
    Input().Move(0, {900.0f, 1700.0f});  // off the panel: the press still drags
    Step();
    Input().Release(0, {900.0f, 1700.0f});
    Step();
    const std::vector<std::string> expected{"Down@500,450", "Drag@20,-10", "Drag@380,1260", "Up@900,1700"};
    EXPECT_EQ(probe.events, expected);  // no click: released over nothing of the panel

    probe.events.clear();
    Tap({600.0f, 500.0f});
    EXPECT_EQ(probe.events, (std::vector<std::string>{"Down@600,500", "Up@600,500", "Click@600,500"}));

    // Presses outside every raycast target go nowhere.
    probe.events.clear();
    Tap(kOffButton);
    EXPECT_TRUE(probe.events.empty());
}

TEST_F(UIPointer, FingersArePressedIndependently) {
    ASSERT_NE(LoadSceneJson(kPanel), nullptr);
    // Finger 0 stays down on empty screen the whole time that finger 1 taps, so a press state
    // shared between fingers would lose or misplace the click.
    Input().Press(0, kOffButton);
    Input().Press(1, kOnButton);
    Step();
    Input().Release(1, kOnButton);
    Step();
    EXPECT_EQ(Clicks(), 1);
    Input().Release(0, kOffButton);
    Step();
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(UIPointer, APopUpPlacedLastOnTheCanvasTakesThePressesUnderIt) {
    ASSERT_NE(LoadSceneJson(kPanel), nullptr);
    WriteResource("Prefabs/Popups/Confirm", R"({"name": "Confirm", "components": [
        {"type": "RectTransform", "m_anchorMin": [0, 0], "m_anchorMax": [1, 1], "m_sizeDelta": [0, 0]},
        {"type": "Image", "m_color": [0, 0, 0, 0.5]}]})");
    const Engine::TemplateRef popup = GetWorld().Content().LoadTemplate("Prefabs/Popups/Confirm");
    Engine::GameObject* shown = GetWorld().Instantiate(popup, &Find("Canvas")->GetTransform());
    ASSERT_NE(shown, nullptr);
    // Later siblings are drawn over earlier ones and win the raycast. As last child of the canvas,
    // the full-screen image covers the panel and its button.
    shown->GetTransform().SetAsLastSibling();

    Tap(kOnButton);
    EXPECT_EQ(Clicks(), 0);  // the dimmed background is over the button

    // The frame stepped after Destroy lets the removal take effect before the next press looks for
    // a target.
    Engine::Object::Destroy(shown);
    Step();
    Tap(kOnButton);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(UIPointer, AnActionNamingAnUnknownOperationIsAContentError) {
    // The capture has to exist before the load, because the error is logged while the scene's
    // references are resolved.
    Engine::LogCapture log;
    ASSERT_NE(LoadSceneJson(R"({"objects": [
      {"id": 1, "name": "Counter", "components": [{"type": "ClickCounter"}]},
      {"name": "Button", "components": [
         {"type": "Button", "m_onClick": [{"target": {"ref": 1, "component": "ClickCounter"}, "method": "Reset"}]}]}]})"),
              nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no operation \"Reset\""));
    // The scene still loads; the bad entry is left out of the button's actions, so there is
    // nothing to call on a press.
    EXPECT_TRUE(Get<Engine::Button>("Button").Actions().empty());
}

}  // namespace
