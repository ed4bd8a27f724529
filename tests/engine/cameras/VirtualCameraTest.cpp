/*
 * Checks how a virtual camera works out its pose from a transform it follows and one it looks at.
 * Following sets the position and looking sets the rotation; without the matching target, that
 * part of the pose stays as it was. Tests either call the update directly or step the world, then
 * read the camera's transform. Damping carries over between updates: the first one snaps, later
 * ones close part of the gap, and SnapToTargets makes the next one snap again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/cameras/VirtualCamera.h"
#include "engine/math/Rotation.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using Engine::FollowSpace;
using Engine::Vector3;
using Engine::VirtualCamera;

class VirtualCameraPose : public RenderTest::RenderFixture {
protected:
    // Either target may be null, which switches off that half of the pose.
    VirtualCamera& MakeCamera(Engine::Transform* follow, Engine::Transform* lookAt) {
        auto& camera = Create("VCam").AddComponent<VirtualCamera>();
        camera.SetFollow(follow);
        camera.SetLookAt(lookAt);
        return camera;
    }
    // Compares axis by axis, so a failure shows which component is off.
    static void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
};

TEST_F(VirtualCameraPose, FollowOffsetIsTakenInTheChosenSpace) {
    // The target faces world +x (yaw 90) and is pitched 30 degrees down.
    auto& target = Create("Runner").GetTransform();
    target.SetPosition({10.0f, 0.0f, 5.0f});
    target.SetRotation(Engine::Euler(30.0f, 90.0f, 0.0f));
    struct Case {
        FollowSpace space;
        Vector3 expected;
    };
    // Offset (0, 2, -6): two up and six behind.
    const float s = std::sin(glm::radians(30.0f));
    const float c = std::cos(glm::radians(30.0f));
    // World adds the offset as it is: z is 5 - 6 = -1. Heading uses only the yaw, so six behind is
    // x = 10 - 6 = 4 at a level height of 2. Target also pitches: its up is (s, c, 0) and its
    // forward (c, -s, 0), and 2 * up - 6 * forward gives about (5.80, 4.73, 5).
    const Case cases[] = {
        {FollowSpace::World, {10.0f, 2.0f, -1.0f}},
        {FollowSpace::TargetHeading, {4.0f, 2.0f, 5.0f}},                                 // behind along -x, level
        {FollowSpace::Target, {10.0f + 2.0f * s - 6.0f * c, 2.0f * c + 6.0f * s, 5.0f}},  // tilted with it
    };
    for (const Case& test : cases) {
        // A new camera for each row, so its single update is a first one and lands exactly on the
        // target pose.
        VirtualCamera& camera = MakeCamera(&target, nullptr);
        camera.SetFollowOffset({0.0f, 2.0f, -6.0f});
        camera.SetFollowSpace(test.space);
        camera.UpdateCameraState(1.0f / 60.0f);
        SCOPED_TRACE(static_cast<int>(test.space));
        ExpectNear(camera.GetTransform().Position(), test.expected);
    }
}

TEST_F(VirtualCameraPose, LooksAtItsTargetAndKeepsItsPoseWithoutTargets) {
    auto& target = Create("Runner").GetTransform();
    target.SetPosition({0.0f, 0.0f, 20.0f});
    VirtualCamera& camera = MakeCamera(nullptr, &target);
    camera.SetLookAtOffset({0.0f, 1.0f, 0.0f});
    camera.GetTransform().SetPosition({5.0f, 6.0f, 0.0f});
    Step();
    // The point looked at is the target plus the offset, (0, 0, 20) + (0, 1, 0), seen from the
    // camera's own position.
    const Vector3 expected = glm::normalize(Vector3(0.0f, 1.0f, 20.0f) - Vector3(5.0f, 6.0f, 0.0f));
    ExpectNear(camera.GetTransform().Forward(), expected, 1e-5f);
    EXPECT_GT(camera.GetTransform().Up().y, 0.0f);                     // upright
    ExpectNear(camera.GetTransform().Position(), {5.0f, 6.0f, 0.0f});  // no follow target: stays put

    camera.SetLookAt(nullptr);
    const Engine::Quaternion held = camera.GetTransform().Rotation();
    // Moves the former target far to the side; the rotation must not follow it once the look-at is
    // cleared.
    target.SetPosition({-30.0f, 0.0f, 0.0f});
    Step(5);
    EXPECT_NEAR(Engine::Angle(camera.GetTransform().Rotation(), held), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera.State().fieldOfView, 60.0f);
}

TEST_F(VirtualCameraPose, DampingCoversTheSameShareWhateverTheFrameRate) {
    for (const double dt : {1.0 / 60.0, 1.0 / 20.0}) {
        auto& target = Create("Runner").GetTransform();
        VirtualCamera& camera = MakeCamera(&target, nullptr);
        camera.SetFollowOffset({0.0f, 0.0f, 0.0f});
        camera.SetDamping(0.5f);
        Step(1, dt);  // the first update snaps
        ExpectNear(camera.GetTransform().Position(), {0.0f, 0.0f, 0.0f});

        // Moved only after the snap, so the whole distance of 10 is left for damping to cover.
        target.SetPosition({10.0f, 0.0f, 0.0f});
        StepSeconds(0.5, dt);
        SCOPED_TRACE(dt);
        // After 0.5 s with a damping of 0.5, a share of exp(-0.5 / 0.5) = 0.368 of the gap
        // remains, so x is about 6.32. Both 30 short frames and 10 long ones must agree on it.
        EXPECT_NEAR(camera.GetTransform().Position().x, 10.0f * (1.0f - std::exp(-1.0f)), 1e-3f);

        camera.SnapToTargets();
        Step(1, dt);
        EXPECT_FLOAT_EQ(camera.GetTransform().Position().x, 10.0f);
        // Both objects go before the next pass, which creates new ones under the same names; the
        // step after lets the removal take effect.
        Engine::Object::Destroy(camera.GetGameObject());
        Engine::Object::Destroy(target.GetGameObject());
        Step();
    }
}

TEST_F(VirtualCameraPose, ReadsItsFieldsAndTargetsFromContent) {
    ASSERT_NE(LoadSceneJson(R"({"objects": [
        {"id": 1, "name": "Runner", "position": [0, 0, 10]},
        {"id": 2, "name": "VCam", "components": [{"type": "VirtualCamera", "m_priority": 15, "m_follow": {"ref": 1},
           "m_lookAt": {"ref": 1}, "m_followOffset": [0, 3, -8], "m_followSpace": "TargetHeading",
           "m_damping": 0.25, "m_fieldOfView": 500}]}]})"),
              nullptr);
    VirtualCamera& camera = Get<VirtualCamera>("VCam");
    EXPECT_EQ(camera.Priority(), 15);
    EXPECT_EQ(camera.Follow(), &Find("Runner")->GetTransform());
    EXPECT_EQ(camera.GetFollowSpace(), FollowSpace::TargetHeading);
    EXPECT_FLOAT_EQ(camera.Damping(), 0.25f);
    Step();
    // The target isn't rotated, so heading space equals world space: (0, 0, 10) + (0, 3, -8) = (0,
    // 3, 2). The damping of 0.25 doesn't show because this is the first update.
    ExpectNear(camera.GetTransform().Position(), {0.0f, 3.0f, 2.0f});
    // Sets the value through the setter, so the check below covers the setter's upper limit of 179
    // degrees.
    camera.SetFieldOfView(500.0f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 179.0f);
}

}  // namespace
