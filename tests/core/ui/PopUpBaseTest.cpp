/*
 * Follows pop-ups from ShowPopup to their removal, on a headless canvas with the core group
 * filled. Showing one builds its template under the root canvas, counts it and raises PopupShown.
 * It ends through Close, the back event or the destruction of its object, and the tests step a
 * frame before they look at the count and at what is left. The close callback runs within Close
 * when there is no outro, and otherwise when the outro has ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/CoreEvents.h"
#include "core/ui/HardwareBackButton.h"
#include "core/ui/PopUpBase.h"
#include "core/ui/PopUpInfo.h"
#include "engine/content/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "tests/core/ui/CoreUITestScene.h"

namespace {

using CoreUITest::PlainPopUp;
using CoreUITest::StubbornPopUp;
using ZBUserInterface::PopUpBase;

// Records the pop-ups the core events announce.
struct PopUpEvents {
    PopUpEvents() {
        ZBCore::CoreEvents::PopupShown.Add(this, &PopUpEvents::Shown);
        ZBCore::CoreEvents::PopupClosed.Add(this, &PopUpEvents::Closed);
    }
    // The events are static and outlast the test, so each Add needs its matching Remove; otherwise
    // a later pop-up would call into a destroyed recorder.
    ~PopUpEvents() {
        ZBCore::CoreEvents::PopupShown.Remove(this, &PopUpEvents::Shown);
        ZBCore::CoreEvents::PopupClosed.Remove(this, &PopUpEvents::Closed);
    }
    void Shown(PopUpBase* popUp) { shown.push_back(popUp); }
    void Closed(PopUpBase* popUp) { closed.push_back(popUp); }
    std::vector<PopUpBase*> shown;
    // For comparing addresses only: a pop-up listed here may already be destroyed, so these
    // pointers must not be dereferenced.
    std::vector<PopUpBase*> closed;
};

// An outro of half a second that the pop-up waits for before it goes.
constexpr const char* kAnimatedPopUp = R"({"name": "Animated", "components": [
    {"type": "RectTransform"},
    {"type": "Animator", "m_controller": {"states": [
        {"name": "Idle", "length": 1, "loop": true},
        {"name": "Outro", "length": 0.5}], "defaultState": "Idle"}},
    {"type": "UIAnimator", "m_animStates": [{"animationName": "Outro"}]},
    {"type": "PlainPopUp"}]})";

class PopUpBaseTest : public CoreUITest::CoreUIFixture {
protected:
    PopUpBaseTest() {
        WriteResource("Popups/Plain", CoreUITest::PopUpTemplate("Plain", "PlainPopUp"));
        WriteResource("Popups/Stubborn", CoreUITest::PopUpTemplate("Stubborn", "StubbornPopUp"));
        WriteResource("Popups/Animated", kAnimatedPopUp);
        // An ordinary child that is on the canvas first. It takes index 0, so the pop-ups have to
        // come after it.
        Create("Screen", &m_canvas->GetTransform());
        FillCoreGroup();
    }

    // Destroyed before the base fixture and its world, so pop-ups still open at the end of a test
    // cannot report to a recorder that is gone.
    PopUpEvents m_events;
};

TEST_F(PopUpBaseTest, ShownPopUpsAreCountedPlacedLastAndAnnounced) {
    PlainPopUp* first = PopUpBase::ShowPopup<PlainPopUp>("Popups/Plain");
    PlainPopUp* second = PopUpBase::ShowPopup<PlainPopUp>("Popups/Plain");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 2);
    EXPECT_TRUE(PopUpBase::IsTherePopupActive());

    const Engine::Transform& canvas = m_canvas->GetTransform();
    ASSERT_EQ(canvas.ChildCount(), 3u);
    EXPECT_EQ(&canvas.GetChild(1), &first->GetTransform());
    EXPECT_EQ(&canvas.GetChild(2), &second->GetTransform());
    EXPECT_EQ(m_events.shown, (std::vector<PopUpBase*>{first, second}));

    // Destroyed directly, without Close: the count and PopupClosed must follow the object's end,
    // not just the regular way of closing.
    Engine::Object::Destroy(first->GetGameObject());
    Step();
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    EXPECT_EQ(m_events.closed, std::vector<PopUpBase*>{first});
}

TEST_F(PopUpBaseTest, ClosingWithoutAnOutroCallsBackAndRemovesTheObjectThatFrame) {
    int closedCalls = 0;
    // A Ref turns false once its object is destroyed, so it can still be tested after the step,
    // when a raw pointer would dangle.
    Engine::Ref<PlainPopUp> popUp = PopUpBase::ShowPopup<PlainPopUp>("Popups/Plain", [&] { ++closedCalls; });
    ASSERT_TRUE(popUp);
    popUp->Close();
    // The object is still there until the frame ends, so a second press can reach it; the callback
    // must not run again.
    popUp->Close();
    EXPECT_EQ(closedCalls, 1);
    Step();
    EXPECT_FALSE(popUp);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(PopUpBaseTest, ClosingWithAnOutroWaitsForItsEnd) {
    int closedCalls = 0;
    Engine::Ref<PlainPopUp> popUp = PopUpBase::ShowPopup<PlainPopUp>("Popups/Animated", [&] { ++closedCalls; });
    ASSERT_TRUE(popUp);
    popUp->OnClosedPopUpPressed();
    // The outro lasts 0.5 seconds: at 0.4 the pop-up is still waiting, and at 0.6 it has called
    // back and gone.
    StepSeconds(0.4);
    EXPECT_EQ(closedCalls, 0);
    EXPECT_TRUE(popUp);
    StepSeconds(0.2);
    EXPECT_EQ(closedCalls, 1);
    EXPECT_FALSE(popUp);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(PopUpBaseTest, TheBackButtonClosesTheOnlyPopUpThatAllowsIt) {
    Engine::Ref<PlainPopUp> first = PopUpBase::ShowPopup<PlainPopUp>("Popups/Plain");
    Engine::Ref<PlainPopUp> second = PopUpBase::ShowPopup<PlainPopUp>("Popups/Plain");
    // Both pop-ups allow the back button, yet with two open the event closes neither.
    ZBCore::CoreEvents::SendSystemBackPressedEvent();
    Step();
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);

    second->Close();
    Step();
    ZBCore::CoreEvents::SendSystemBackPressedEvent();
    Step();
    EXPECT_FALSE(first);

    // The only pop-up open now, so it is its own AllowHardBackButtonPress that keeps it there.
    Engine::Ref<StubbornPopUp> stubborn = PopUpBase::ShowPopup<StubbornPopUp>("Popups/Stubborn");
    ZBCore::CoreEvents::SendSystemBackPressedEvent();
    Step();
    EXPECT_TRUE(stubborn);
}

TEST_F(PopUpBaseTest, EscapeIsTheHardwareBackButton) {
    Create("Back").AddComponent<ZBUserInterface::HardwareBackButton>();
    Engine::Ref<PlainPopUp> popUp = PopUpBase::ShowPopup<PlainPopUp>("Popups/Plain");
    Engine::InputSystem::Of(GetWorld()).PressKey(Engine::Key::Escape);
    Step(2);
    EXPECT_FALSE(popUp);
}

TEST_F(PopUpBaseTest, NothingIsShownOrCountedWhenThePopUpCannotBeMade) {
    Engine::LogCapture log;
    EXPECT_EQ(PopUpBase::ShowPopup<PlainPopUp>("Popups/Missing"), nullptr);
    // The template's component is not the kind asked for: the instance goes again.
    EXPECT_EQ(PopUpBase::ShowPopup<StubbornPopUp>("Popups/Plain"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "has no"));

    // Clears only the reference in the interface. The canvas object lives on, so its children can
    // still be counted below.
    m_interface->m_canvas.Reset();
    EXPECT_EQ(PopUpBase::ShowPopup<PlainPopUp>("Popups/Plain"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no root canvas"));
    Step();
    // The one child left is "Screen": the instance built for the wrong kind has been removed
    // again.
    EXPECT_EQ(m_canvas->GetTransform().ChildCount(), 1u);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    EXPECT_TRUE(m_events.shown.empty());
}

TEST_F(PopUpBaseTest, TheInformationPopUpTakesABodyOverride) {
    // The reference 2 points at the child with id 2, so m_bodyText is the Text on "Body", whose
    // own text is "Default".
    WriteResource("Popups/Info", R"({"name": "Info", "components": [
        {"type": "RectTransform"}, {"type": "PopUpInfo", "m_bodyText": {"ref": 2, "component": "Text"}}],
      "children": [{"id": 2, "name": "Body", "components": [{"type": "RectTransform"}, {"type": "Text", "m_text": "Default"}]}]})");
    m_interface->m_prefabInfoPopUp = Engine::Resources::LoadTemplate("Popups/Info");

    ZBUserInterface::PopUpInfo* plain = m_coreUI.ShowInfoPopUp({});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->m_bodyText->GetText(), "Default");
    // This time the call goes through the core group, which FillCoreGroup gave the same m_coreUI.
    // The pop-up is then picked up from the events, as the second one shown.
    ZBCore::Zezarude::Core()->ShowPopUpInfo({}, "No connection");
    ASSERT_EQ(m_events.shown.size(), 2u);
    auto* overridden = dynamic_cast<ZBUserInterface::PopUpInfo*>(m_events.shown.back());
    ASSERT_NE(overridden, nullptr);
    EXPECT_EQ(overridden->m_bodyText->GetText(), "No connection");
}

}  // namespace
