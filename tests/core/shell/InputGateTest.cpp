/*
 * Checks the gate between the engine's touches and the game: a finger reads as held only if its
 * index is within the configured count and no listed pop-up is open. Presses go into the world's
 * input system, a step lets the frame see them, and results are read through the core group.
 */
#include <gtest/gtest.h>

#include "core/interfaces/CoreInputInterface.h"
#include "core/shell/ZBInputController.h"
#include "engine/content/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Ref.h"
#include "tests/core/ui/CoreUITestScene.h"

namespace {

using CoreUITest::PlainPopUp;
using CoreUITest::StubbornPopUp;
using ZBUserInterface::PopUpBase;

class InputGateTest : public CoreUITest::CoreUIFixture {
protected:
    // The templates must be written before the settings load one of them, and the settings filled
    // before the controller is initialised with them. Only Blocker is listed as stopping input.
    InputGateTest() {
        WriteResource("Popups/Blocker", CoreUITest::PopUpTemplate("Blocker", "PlainPopUp"));
        WriteResource("Popups/Stubborn", CoreUITest::PopUpTemplate("Stubborn", "StubbornPopUp"));
        Engine::GameObject& object = Create("ZBInputController");
        auto& settings = object.AddComponent<ZBCore::CoreInputInterface>();
        // With a count of 2, the valid fingers are 0 and 1.
        settings.m_maxFingerCount = 2;
        settings.m_popUpsToStopInput = {Engine::Resources::LoadTemplate("Popups/Blocker")};
        m_input = &object.AddComponent<ZBCore::ZBInputController>();
        m_input->Initialise(&settings);
        FillCoreGroup(m_input);
    }

    // Holds finger 0 down from the next frame on.
    void Touch() {
        Engine::InputSystem::Of(GetWorld()).Press(0, {100.0f, 100.0f});
        Step();
    }
    static bool Held(int finger) { return ZBCore::Zezarude::Core()->GetMouseButton(finger); }

    ZBCore::ZBInputController* m_input = nullptr;
};

TEST_F(InputGateTest, TouchesReadFalseWhileAListedPopUpIsOpenAndTrueAfterItCloses) {
    Touch();
    EXPECT_TRUE(ZBCore::Zezarude::Core()->GetMouseButtonDown(0));
    EXPECT_TRUE(Held(0));

    Engine::Ref<PlainPopUp> blocker = PopUpBase::ShowPopup<PlainPopUp>("Popups/Blocker");
    ASSERT_TRUE(blocker);
    Step();
    EXPECT_FALSE(Held(0));
    EXPECT_TRUE(m_input->IsInputBlocked());

    blocker->Close();
    Step();
    // The reference turns false once the pop-up is destroyed. The finger was never lifted, so it
    // reads as held again without a new press.
    EXPECT_FALSE(blocker);
    EXPECT_TRUE(Held(0));
}

TEST_F(InputGateTest, PopUpsOfOtherKindsDoNotStopTouches) {
    Touch();
    ASSERT_NE(PopUpBase::ShowPopup<StubbornPopUp>("Popups/Stubborn"), nullptr);
    Step();
    EXPECT_TRUE(Held(0));
}

TEST_F(InputGateTest, FingersBeyondTheConfiguredCountReadFalse) {
    Engine::InputSystem::Of(GetWorld()).Press(2, {10.0f, 10.0f});
    Step();
    // The engine itself sees finger 2 held, so the false reading below comes from the gate.
    EXPECT_TRUE(Engine::InputSystem::Of(GetWorld()).IsHeld(2));
    EXPECT_FALSE(Held(2));
    EXPECT_FALSE(Held(-1));
}

}  // namespace
