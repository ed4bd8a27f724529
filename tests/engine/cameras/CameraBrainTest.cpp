/*
 * Runs a camera brain through whole frames and checks which virtual camera it shows and how it
 * moves from one to the next. The fixture puts a Camera and a brain on one object; tests add
 * virtual cameras, change their priority or enabled state, step the world, then read the brain's
 * transform and the Camera's field of view. The brain reacts only when frames are stepped, while
 * the camera system's choice can be asked for at once. Under the default style a change of camera
 * starts a two-second eased blend.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/CameraSystem.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using Engine::CameraBrain;
using Engine::Vector3;
using Engine::VirtualCamera;

class CameraBrainLive : public RenderTest::RenderFixture {
protected:
    CameraBrainLive() {
        auto& main = Create("Main Camera");
        main.SetTag("MainCamera");
        m_camera = &main.AddComponent<Engine::Camera>();
        m_brain = &main.AddComponent<CameraBrain>();
    }

    // The order of calls matters for equal priorities: the camera added last counts as the one
    // activated last and wins.
    VirtualCamera& AddCamera(const char* name, int priority, const Vector3& position, float fieldOfView = 60.0f) {
        auto& camera = Create(name).AddComponent<VirtualCamera>();
        camera.SetPriority(priority);
        camera.SetFieldOfView(fieldOfView);
        camera.GetTransform().SetPosition(position);
        return camera;
    }
    float ShownX() const { return m_brain->GetTransform().Position().x; }

    // Borrowed pointers to components of the object made in the constructor; they stay valid as
    // long as that object is not destroyed.
    Engine::Camera* m_camera = nullptr;
    CameraBrain* m_brain = nullptr;
};

TEST_F(CameraBrainLive, CutsToTheHighestPriorityAndBlendsToTheNextOverTheDefaultTime) {
    VirtualCamera& start = AddCamera("Start", 10, {0.0f, 0.0f, 0.0f}, 40.0f);
    VirtualCamera& player = AddCamera("Player", 5, {10.0f, 0.0f, 0.0f}, 80.0f);
    Step(1, 0.25);
    EXPECT_EQ(m_brain->ActiveVirtualCamera(), &start);
    EXPECT_TRUE(start.IsLive());
    EXPECT_FALSE(player.IsLive());
    EXPECT_FALSE(m_brain->IsBlending());  // the first camera is cut to
    EXPECT_FLOAT_EQ(ShownX(), 0.0f);
    EXPECT_FLOAT_EQ(m_camera->FieldOfView(), 40.0f);

    VirtualCamera* activated = nullptr;
    VirtualCamera* deactivated = nullptr;
    // The handler captures locals by reference, so it has to be removed before the test body ends;
    // the fixture pointer is the key that RemoveAll uses for that.
    m_brain->CameraActivated().Add(this, [&](VirtualCamera* in, VirtualCamera* out) {
        activated = in;
        deactivated = out;
    });
    player.SetPriority(20);
    // Blend of 2 s eased in and out (smoothstep): a quarter in, 15.625% of the way.
    Step(2, 0.25);
    EXPECT_EQ(activated, &player);
    EXPECT_EQ(deactivated, &start);
    EXPECT_TRUE(m_brain->IsBlending());
    EXPECT_EQ(m_brain->BlendingFrom(), &start);
    EXPECT_NEAR(ShownX(), 1.5625f, 1e-4f);
    EXPECT_NEAR(m_brain->BlendWeight(), 0.15625f, 1e-5f);
    // One second of two is a weight of 0.5, so x is 5 and the field of view is 40 + 0.5 * 40 = 60.
    Step(2, 0.25);
    EXPECT_NEAR(ShownX(), 5.0f, 1e-4f);
    EXPECT_NEAR(m_camera->FieldOfView(), 60.0f, 1e-3f);
    // Brings the total to 8 * 0.25 = 2 s, where the blend ends exactly on the incoming camera.
    Step(4, 0.25);
    EXPECT_FALSE(m_brain->IsBlending());
    EXPECT_FLOAT_EQ(ShownX(), 10.0f);
    EXPECT_FLOAT_EQ(m_camera->FieldOfView(), 80.0f);
    m_brain->CameraActivated().RemoveAll(this);
}

TEST_F(CameraBrainLive, EqualPrioritiesGoToTheCameraActivatedLast) {
    VirtualCamera& a = AddCamera("A", 10, {1.0f, 0.0f, 0.0f});
    VirtualCamera& b = AddCamera("B", 10, {2.0f, 0.0f, 0.0f});
    auto& system = Engine::CameraSystem::Of(GetWorld());
    EXPECT_EQ(system.HighestPriorityCamera(), &b);
    // Switching a camera off and on again makes it the latest activated, so it overtakes B at the
    // same priority.
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_EQ(system.HighestPriorityCamera(), &a);
    b.SetPriority(11);
    b.SetPriority(10);  // a change of priority counts as an activation
    EXPECT_EQ(system.HighestPriorityCamera(), &b);
    b.SetPriority(10);  // no change, no activation
    // An inactive object takes its camera out of the choice just as disabling the component does;
    // once B is disabled too, there is no camera left to choose.
    a.GetGameObject().SetActive(false);
    EXPECT_EQ(system.HighestPriorityCamera(), &b);
    b.SetEnabled(false);
    EXPECT_EQ(system.HighestPriorityCamera(), nullptr);
}

TEST_F(CameraBrainLive, FollowsTheOutgoingCameraWhileItMovesAndRestartsFromTheShownPose) {
    VirtualCamera& a = AddCamera("A", 10, {0.0f, 0.0f, 0.0f});
    VirtualCamera& b = AddCamera("B", 5, {10.0f, 0.0f, 0.0f});
    VirtualCamera& c = AddCamera("C", 1, {0.0f, 0.0f, 50.0f});
    Step(1, 0.25);
    b.SetPriority(20);
    Step(4, 0.25);  // half way: 50 % eased
    // Moved in mid-blend on purpose: the outgoing camera's pose is read each frame, not captured
    // when the blend began.
    a.GetTransform().SetPosition({-10.0f, 0.0f, 0.0f});
    Step(1, 0.25);
    // Weight at 1.25 s of 2: smoothstep(0.625) = 0.6836; from -10 towards 10.
    EXPECT_NEAR(ShownX(), -10.0f + 20.0f * 0.68359375f, 1e-3f);

    const Vector3 before = m_brain->GetTransform().Position();
    // Interrupts a running blend. The picture is between A and B, so the new blend starts from
    // that shown pose and has no source camera to name.
    c.SetPriority(30);
    Step(1, 1.0 / 60.0);
    EXPECT_EQ(m_brain->ActiveVirtualCamera(), &c);
    EXPECT_EQ(m_brain->BlendingFrom(), nullptr);                                 // from a pose, not a camera
    // After 1/60 s of 2 s the eased weight is about 0.0002, and C is about 50 away, so the picture
    // moves only about 0.01.
    EXPECT_LT(glm::length(m_brain->GetTransform().Position() - before), 0.05f);  // no jump
    StepSeconds(2.1);
    EXPECT_NEAR(m_brain->GetTransform().Position().z, 50.0f, 1e-4f);
}

TEST_F(CameraBrainLive, WithoutVirtualCamerasTheCameraStaysAndACutStyleSwitchesAtOnce) {
    m_brain->GetTransform().SetPosition({3.0f, 4.0f, 5.0f});
    Step(3);
    EXPECT_EQ(m_brain->GetTransform().Position(), Vector3(3.0f, 4.0f, 5.0f));

    m_brain->SetBlendStyle(Engine::CameraBlendStyle::Cut);
    // A first camera is cut to under any style, so only the later switch to B tests the Cut
    // setting.
    AddCamera("A", 10, {1.0f, 0.0f, 0.0f});
    Step();
    VirtualCamera& b = AddCamera("B", 20, {2.0f, 0.0f, 0.0f});
    Step();
    EXPECT_FALSE(m_brain->IsBlending());
    EXPECT_EQ(m_brain->ActiveVirtualCamera(), &b);
    EXPECT_FLOAT_EQ(ShownX(), 2.0f);
}

TEST_F(CameraBrainLive, AGoneCameraHandsOverToTheNextOne) {
    VirtualCamera& a = AddCamera("A", 10, {0.0f, 0.0f, 0.0f});
    AddCamera("B", 5, {10.0f, 0.0f, 0.0f});
    Step(1, 0.25);
    Engine::Object::Destroy(a.GetGameObject());
    Step(1, 0.25);  // a is freed at the end of this frame
    // With the frame before, this makes 2.5 s, longer than the two-second blend, so B's position
    // must be reached although the outgoing camera no longer exists.
    Step(9, 0.25);
    EXPECT_NEAR(ShownX(), 10.0f, 1e-4f);
}

}  // namespace
