/*
 * Drives an OffsetControl with a simulated finger and checks what reaches the recording target on
 * the same object. Press, MoveTo and Release each inject one pointer event and step one frame, so
 * the control has seen the event before the assertions run. A press starts the target at once, but
 * offsets flow only after the finger has been more than 0.05 screen widths away. From then on each
 * frame reports the displacement from the touch-down point, in screen widths times the factor.
 */
#include <gtest/gtest.h>

#include "game/steering/OffsetControl.h"
#include "tests/game/steering/SteeringFixture.h"

namespace {

using Engine::Vector2;
using ZBGameplay::OffsetControl;
using ZBGameplay::TouchArea;

class DragSteering : public SteeringTest::SteeringFixture {
protected:
    DragSteering() {
        Engine::RegisterComponent<SteeringTest::RecordingTarget>("RecordingTarget");
        LoadTouchSurface();
        Engine::GameObject& steered = Create("Steered");
        target = &steered.AddComponent<SteeringTest::RecordingTarget>();
        control = &steered.AddComponent<OffsetControl>();
        // A factor other than 1 exposes a result that missed the scaling: 0.25 widths must arrive
        // as 0.5.
        control->SetFactor(2.0f);
        control->RegisterControllable(target);
    }
    SteeringTest::RecordingTarget* target = nullptr;
    OffsetControl* control = nullptr;
};

TEST_F(DragSteering, APressInsideTheDeadZoneStartsAndStopsButNeverSteers) {
    const Vector2 down{360.0f, 400.0f};
    Press(down);
    EXPECT_TRUE(TouchArea::Pressed());
    EXPECT_EQ(target->starts, 1);
    MoveTo(down + Vector2(0.04f * kWidth, 0.0f));  // 0.04 screen widths: inside 0.05
    // This is about 0.036 widths from the touch-down point (the root of 0.03² + 0.02²), still
    // inside although both axes moved.
    MoveTo(down + Vector2(-0.03f * kWidth, 0.02f * kWidth));
    Release(down + Vector2(-0.03f * kWidth, 0.02f * kWidth));
    EXPECT_TRUE(target->changes.empty());
    EXPECT_EQ(target->stops, 1);
    EXPECT_FALSE(TouchArea::Pressed());
}

TEST_F(DragSteering, LeavingTheDeadZoneSteersByTheDisplacementForTheRestOfThePress) {
    const Vector2 down{100.0f, 400.0f};
    Press(down);
    MoveTo(down + Vector2(0.25f * kWidth, 0.0f));
    ASSERT_FALSE(target->changes.empty());
    EXPECT_FLOAT_EQ(target->changes.back().x, 0.5f) << "0.25 screen widths x factor 2";
    EXPECT_FLOAT_EQ(target->changes.back().y, 0.0f);

    // Back inside the dead zone, still steering, now from the touch-down point.
    MoveTo(down + Vector2(0.01f * kWidth, 0.0f));
    // 0.01 x 2: once left, the dead zone is neither applied again nor subtracted from the offset.
    EXPECT_NEAR(target->changes.back().x, 0.02f, 1e-5f);
    const std::size_t changes = target->changes.size();
    Step(2);  // the finger held still: the same offset each frame
    EXPECT_EQ(target->changes.size(), changes + 2);

    Release(down);
    Step(2);
    EXPECT_EQ(target->changes.size(), changes + 2) << "no steering after the release";

    // The next press must leave the dead zone again.
    Press(down);
    MoveTo(down + Vector2(0.02f * kWidth, 0.0f));
    EXPECT_EQ(target->changes.size(), changes + 2);
}

TEST_F(DragSteering, ResetOffsetMovesTheTouchDownPointAndNoTargetMeansNoCalls) {
    const Vector2 down{100.0f, 400.0f};
    Press(down);
    MoveTo(down + Vector2(0.5f * kWidth, 0.0f));
    control->ResetOffset();
    // The finger is now 0.1 widths past the reset point, giving 0.1 x 2 = 0.2; from the original
    // touch it would be 1.2.
    MoveTo(down + Vector2(0.6f * kWidth, 0.0f));
    EXPECT_NEAR(target->changes.back().x, 0.2f, 1e-5f) << "measured from the reset point";
    Release(down);

    control->DeregisterControllble();
    const int starts = target->starts;
    Press(down);
    MoveTo(down + Vector2(0.5f * kWidth, 0.0f));
    Release(down);
    EXPECT_EQ(target->starts, starts);
}

TEST_F(DragSteering, ASurfaceGoingAwayMidPressEndsThePress) {
    Press({360.0f, 400.0f});
    ASSERT_TRUE(TouchArea::Pressed());
    // No frame is stepped after this, so the stop has to reach the target from within SetActive.
    Find("Touch")->SetActive(false);
    EXPECT_FALSE(TouchArea::Pressed());
    EXPECT_EQ(target->stops, 1);
    EXPECT_FALSE(control->MouseDown());
}

}  // namespace
