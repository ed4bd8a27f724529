/*
 * Checks two further controls with the simulated finger: a joystick that reports offsets to a
 * target on its own object, and a push control that moves a rigid body. The joystick needs the
 * touch surface loaded first, while the push control is driven here without one. In both, a press
 * fixes a reference point and later moves are measured against it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Rigidbody.h"
#include "game/steering/IJoyControllable.h"
#include "game/steering/InfinityControls.h"
#include "game/steering/VirtualJoystick.h"
#include "tests/game/steering/SteeringFixture.h"

namespace {

using Engine::Vector2;

// Being a component as well as a controllable lets it sit on the joystick's object, which is where
// the joystick looks for its target.
class JoyTarget : public Engine::Component, public ZBGameplay::IJoyControllable {
public:
    void ControlChanged(const Vector2& offset) override { changes.push_back(offset); }
    void ControlStop() override { ++stops; }
    void ControlStart() override { ++starts; }

    std::vector<Vector2> changes;
    int starts = 0;
    int stops = 0;
};

class OtherControls : public SteeringTest::SteeringFixture {};

TEST_F(OtherControls, TheJoystickTrailsTheFingerBeyondItsFollowDistance) {
    LoadTouchSurface();
    Engine::GameObject& pad = Create("Pad");
    auto& target = pad.AddComponent<JoyTarget>();
    pad.AddComponent<ZBGameplay::VirtualJoystick>();  // takes its target from its own object
    Step(1);

    const Vector2 down{200.0f, 300.0f};
    Press(down);
    EXPECT_EQ(target.starts, 1);
    MoveTo(down + Vector2(0.2f * kWidth, 0.0f));
    ASSERT_FALSE(target.changes.empty());
    EXPECT_NEAR(target.changes.back().x, 0.2f, 1e-5f);

    // 0.5 screen widths away: held at the follow distance 0.3, the touch point 0.3 behind.
    MoveTo(down + Vector2(0.5f * kWidth, 0.0f));
    EXPECT_NEAR(target.changes.back().x, 0.3f, 1e-5f);
    const auto* joystick = pad.GetComponent<ZBGameplay::VirtualJoystick>();
    // The finger is at 200 + 360 = 560 and the follow distance is 216 pixels, so the touch point
    // is dragged to 344, which is 200 + 144.
    EXPECT_NEAR(joystick->TouchPoint().x, down.x + 0.2f * kWidth, 1e-3f);
    // Coming back, the offset is measured from the dragged touch point.
    MoveTo(down + Vector2(0.3f * kWidth, 0.0f));
    // 416 - 344 = 72 pixels, or 0.1 widths; measured from the original press it would still be
    // 0.3.
    EXPECT_NEAR(target.changes.back().x, 0.1f, 1e-5f);

    Release(down);
    EXPECT_EQ(target.stops, 1);
    pad.GetComponent<ZBGameplay::VirtualJoystick>()->SetEnabled(false);
    Press(down);
    EXPECT_EQ(target.starts, 1) << "a disabled joystick does not listen";
}

TEST_F(OtherControls, PushControlsPushTheBodyAlongTheDragOnTheGroundPlane) {
    Engine::GameObject& ball = Create("Ball");
    auto& body = ball.AddComponent<Engine::Rigidbody>();
    // A kinematic body does not react to forces, so the push could not show in its velocity.
    body.SetIsKinematic(false);
    auto& push = ball.AddComponent<ZBGameplay::InfinityControls>();

    Press({360.0f, 640.0f});
    // A press alone has no displacement yet, hence no direction.
    EXPECT_EQ(push.GetMoveDirecrtion(), Engine::Vec3::Zero);
    MoveTo({360.0f + 100.0f, 640.0f});
    // 100 pixels of drag come out as length 1, so the pixel distance does not carry over into the
    // direction.
    EXPECT_NEAR(push.GetMoveDirecrtion().x, 1.0f, 1e-5f);
    StepSeconds(0.5);
    EXPECT_GT(body.Velocity().x, 0.0f);
    EXPECT_NEAR(body.Velocity().z, 0.0f, 1e-5f);

    Release({460.0f, 640.0f});
    EXPECT_EQ(push.GetMoveDirecrtion(), Engine::Vec3::Zero);
}

}  // namespace
