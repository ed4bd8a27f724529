/*
 * Checks how gameplay events decide which virtual camera is live. An event reaches the camera
 * manager, which raises one camera's priority and lowers the others; on the next Step the brain on
 * the main camera picks the highest. The tests therefore raise an event, step, and then read the
 * live camera. They also cover the look target ahead of the runner, the finish rig's animation,
 * the start camera's event subscription and the cameras authored in the main scene. The events and
 * the config instance are global, so what one test leaves behind could reach the next.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimationControllerDefinition.h"
#include "engine/animation/Animator.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/cameras/CameraGameRegistration.h"
#include "game/cameras/CameraLookTarget.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/LevelCompleteCamera.h"
#include "game/cameras/StartCamera.h"
#include "game/config/ConfigParams.h"
#include "game/config/ConfigRegistration.h"
#include "game/events/GameplayEvents.h"
#include "nlohmann/json.hpp"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace ZBGameplay;

// The main camera, the three views (the finish one on its rig) and the manager; the level-complete record is left
// out when `withLvlComplete` is false.
std::string CameraScene(bool withLvlComplete = true) {
    // The fragment begins with a comma because it is appended straight after the player record;
    // left out, the JSON stays valid.
    const std::string lvlComplete =
        withLvlComplete
            ? R"(, "m_cameraLvlComplete": {"m_virtualCamera": {"ref": 4, "component": "VirtualCamera"}, "m_maxPriority": 12, "m_minPriority": 1})"
            : "";
    // The "ref" numbers point at the "id" values here, so an id can't change without its
    // references. Object 4 stays in the scene even without its record, which gives a camera that
    // the manager doesn't know about.
    return R"({"objects": [
      {"id": 1, "name": "Main Camera", "tag": "MainCamera", "components": [
        {"type": "Camera"}, {"type": "CameraBrain", "m_defaultBlend": 0.5}]},
      {"id": 2, "name": "StartCam", "position": [0, 2, -5], "components": [
        {"type": "VirtualCamera", "m_priority": 0}, {"type": "StartCamera"}]},
      {"id": 3, "name": "PlayerCam", "position": [1, 6, -12], "components": [{"type": "VirtualCamera", "m_priority": 0}]},
      {"id": 4, "name": "LvlCompleteCam", "position": [50, 50, 50], "components": [{"type": "VirtualCamera", "m_priority": 0},
        {"type": "LevelCompleteCamera", "m_cam": {"ref": 4, "component": "VirtualCamera"}}]},
      {"id": 5, "name": "Runner", "children": [{"id": 6, "name": "LookTarget", "components": [{"type": "CameraLookTarget"}]}]},
      {"id": 7, "name": "Cameras", "components": [{"type": "CameraManager",
        "m_cameraStart": {"m_virtualCamera": {"ref": 2, "component": "VirtualCamera"}},
        "m_cameraPlayer": {"m_virtualCamera": {"ref": 3, "component": "VirtualCamera"}})" +
           lvlComplete + R"(}]}]})";
}

class CameraManagerTest : public TestSupport::WorldFixture {
protected:
    // Types are registered before any test loads a scene, as the loader finds components by name.
    // The look distance is set to a round 10 so the expected target positions can be worked out by
    // hand.
    void SetUp() override {
        Engine::RegisterRenderTypes();
        RegisterConfigTypes();
        RegisterCameraGameTypes();
        auto config = std::make_shared<ConfigParams>();
        config->gameplayCamLookDist = 10.0f;
        ConfigParams::SetInstance(config);
    }
    // The world is torn down first, so the config instance is still there while components are
    // being destroyed; only then is the global cleared for the next test.
    void TearDown() override {
        WorldFixture::TearDown();
        ConfigParams::SetInstance(nullptr);
    }

    // Expects the named object to exist and to carry a VirtualCamera: neither lookup is checked.
    Engine::VirtualCamera& Cam(const char* name) { return *Find(name)->GetComponent<Engine::VirtualCamera>(); }
    // Asks the brain for its choice instead of comparing priorities, so it reflects the state as
    // of the last Step.
    Engine::VirtualCamera* Live() {
        return Find("Main Camera")->GetComponent<Engine::CameraBrain>()->ActiveVirtualCamera();
    }
};

TEST_F(CameraManagerTest, EachSessionMomentMakesItsCameraLive) {
    ASSERT_NE(LoadSceneJson(CameraScene()), nullptr);
    Step();
    // Set-up alone puts the start view up.
    EXPECT_EQ(Live(), &Cam("StartCam"));

    CameraManager& manager = *CameraManager::Instance();
    Engine::Transform& runner = Find("Runner")->GetTransform();
    // The runner is handed over in code, since the scene gives the player camera nothing to
    // follow.
    manager.SetFollowCameraPlayer(runner);
    EXPECT_EQ(Cam("PlayerCam").Follow(), &runner);

    // Each moment: which camera is live, and the priorities of start, player, level complete.
    struct Moment {
        const char* name;
        void (*raise)();
        const char* live;
        int start, player, lvlComplete;
    };
    // The rows are one continuous session, each starting from the state the last one left, so
    // their order matters. A restart changes nothing by itself: the finish view stays up until the
    // new stage is generated. The level-complete values 12 and 1 come from the scene's record; the
    // other two records set none and go between 10 and 0.
    const Moment moments[] = {
        {"run started", &GameplayEvents::SendGameStartedEvent, "PlayerCam", 0, 10, 1},
        {"camera transition", &GameplayEvents::SendCamTransitionTriggeredEvent, "LvlCompleteCam", 0, 0, 12},
        {"restart", &GameplayEvents::SendRestartGameEvent, "LvlCompleteCam", 0, 0, 12},
        {"stage generated", &GameplayEvents::SendLevelGeneratedEvent, "StartCam", 10, 0, 1},
        {"run started again", &GameplayEvents::SendGameStartedEvent, "PlayerCam", 0, 10, 1},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        moment.raise();
        // The priorities change with the event, but the brain needs a frame to act on them.
        Step();
        EXPECT_EQ(Live(), &Cam(moment.live));
        EXPECT_EQ(Cam("StartCam").Priority(), moment.start);
        EXPECT_EQ(Cam("PlayerCam").Priority(), moment.player);
        EXPECT_EQ(Cam("LvlCompleteCam").Priority(), moment.lvlComplete);
    }

    // The finish view takes over from where the player camera is now.
    const Engine::Vector3 playerCamAt = Cam("PlayerCam").GetTransform().Position();
    // The finish camera was authored at (50, 50, 50), far from the player camera, so equal
    // positions afterwards mean that the switch moved it.
    manager.ChangeToCameraLvlComplete();
    Step();
    EXPECT_EQ(Live(), &Cam("LvlCompleteCam"));
    EXPECT_EQ(Cam("LvlCompleteCam").Priority(), 12);
    EXPECT_EQ(Cam("LvlCompleteCam").GetTransform().Position(), playerCamAt);
    EXPECT_EQ(Cam("PlayerCam").Priority(), 0);
}

TEST_F(CameraManagerTest, DisabledManagerIgnoresSessionEvents) {
    ASSERT_NE(LoadSceneJson(CameraScene()), nullptr);
    Step();
    // Deactivating the object must stop the manager from hearing events, so the start view set up
    // by the first frame stays live.
    Find("Cameras")->SetActive(false);
    GameplayEvents::SendGameStartedEvent();
    Step();
    EXPECT_EQ(Live(), &Cam("StartCam"));

    Find("Cameras")->SetActive(true);
    // The event is raised again because the one sent while the manager was inactive had no effect
    // on it.
    GameplayEvents::SendGameStartedEvent();
    Step();
    EXPECT_EQ(Live(), &Cam("PlayerCam"));
}

TEST_F(CameraManagerTest, RecordWithoutCameraIsSkipped) {
    ASSERT_NE(LoadSceneJson(CameraScene(false)), nullptr);
    Step();
    CameraManager& manager = *CameraManager::Instance();
    EXPECT_EQ(manager.m_cameraLvlComplete.camera(), nullptr);

    // Switching to a record without a camera still lowers the other two to 0, and the calls below
    // on the empty record must do nothing instead of failing.
    manager.ChangeToCameraLvlComplete();
    manager.m_cameraLvlComplete.SetPosition({1, 2, 3});
    manager.m_cameraLvlComplete.SetFollow(&Find("Runner")->GetTransform());
    Step();
    // The other two still went down; the unmanaged camera kept its own priority and place.
    EXPECT_EQ(Cam("StartCam").Priority(), 0);
    EXPECT_EQ(Cam("PlayerCam").Priority(), 0);
    EXPECT_EQ(Cam("LvlCompleteCam").Priority(), 0);
    EXPECT_EQ(Cam("LvlCompleteCam").GetTransform().Position(), Engine::Vector3(50, 50, 50));
    EXPECT_EQ(Cam("LvlCompleteCam").Follow(), nullptr);

    // The manager has to stay usable after the empty switch: raising the player camera makes it
    // live again.
    manager.ChangeToCameraPlayer();
    Step();
    EXPECT_EQ(Live(), &Cam("PlayerCam"));
}

TEST_F(CameraManagerTest, LookTargetSitsLevelAheadOfTheRunner) {
    ASSERT_NE(LoadSceneJson(CameraScene()), nullptr);
    Step();
    Engine::Transform& runner = Find("Runner")->GetTransform();
    Engine::Transform& target = Find("LookTarget")->GetTransform();
    // The scene file sets neither link. The target finds the player camera and its own parent, the
    // runner, once the world has started.
    EXPECT_EQ(Cam("PlayerCam").LookAt(), &target);
    EXPECT_EQ(Find("LookTarget")->GetComponent<CameraLookTarget>()->m_follow.Get(), &runner);

    struct Facing {
        Engine::Vector3 position;
        Engine::Vector3 euler;
        Engine::Vector3 expected;  // world position of the target
    };
    // With a distance of 10 and a turn of 30 degrees the target is at 10 x sin 30 = 5 and 10 x cos
    // 30 = 8.660254. Pitched by 30 degrees, the forward direction loses its vertical part and
    // isn't stretched back to full length, so the target is 8.660254 ahead and not 10.
    const Facing facings[] = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 10}},           // world +z
        {{2, 1, 3}, {0, 90, 0}, {12, 1, 3}},          // world +x, not turned twice
        {{0, 0, 0}, {0, 30, 0}, {5, 0, 8.660254f}},   // a curve: along the heading
        {{0, 0, 0}, {-30, 0, 0}, {0, 0, 8.660254f}},  // pitched up: the height is dropped
    };
    for (const Facing& facing : facings) {
        runner.SetPosition(facing.position);
        runner.SetEulerAngles(facing.euler);
        // The target is placed during the frame, so its position is read only after the step.
        Step();
        const Engine::Vector3 position = target.Position();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(position[axis], facing.expected[axis], 1e-4f) << "axis " << axis;
        }
    }
}

TEST_F(CameraManagerTest, FinishRigPlaysFinishOnTheTransitionAndIdleOnRestart) {
    ASSERT_NE(LoadSceneJson(CameraScene()), nullptr);
    Engine::GameObject& rig = *Find("LvlCompleteCam");
    auto controller = std::make_shared<Engine::AnimationControllerDefinition>();
    // Both states go into a single layer, named through the rig's own constants, so the names it
    // plays exist in the controller.
    controller->layers.push_back({"Base",
                                  1.0f,
                                  "",
                                  {Engine::MakeAnimationState(LevelCompleteCamera::ANIM_LVLCOMPLETE_IDLE, 1.0f, true),
                                   Engine::MakeAnimationState(LevelCompleteCamera::ANIM_LVLCOMPLETE_FINISH, 1.0f)}});
    Engine::Animator& animator = rig.AddComponent<Engine::Animator>();
    animator.SetController(controller);
    // The animator is connected before the first Step, so the rig already has it when its first
    // frame runs.
    rig.GetComponent<LevelCompleteCamera>()->m_animator = &animator;
    Step();

    GameplayEvents::SendCamTransitionTriggeredEvent();
    Step();
    // The name is written out here instead of using the constant, which also fixes the constant's
    // value: changing the string would fail the test.
    EXPECT_TRUE(animator.Controller()->CurrentStateInfo().IsName("lvlComplete-finish"));
    EXPECT_EQ(Live(), &Cam("LvlCompleteCam"));

    GameplayEvents::SendRestartGameEvent();
    Step();
    EXPECT_TRUE(animator.Controller()->CurrentStateInfo().IsName("lvlComplete-idle"));
}

TEST_F(CameraManagerTest, StartCameraLetsGoOfItsTargetsWhenTheRunStarts) {
    ASSERT_NE(LoadSceneJson(CameraScene()), nullptr);
    Step();
    Engine::VirtualCamera& start = Cam("StartCam");
    Engine::Transform& runner = Find("Runner")->GetTransform();
    start.SetFollow(&runner);
    start.SetLookAt(&runner);

    // No Step follows: the event calls its subscribers directly, so both targets must already be
    // cleared when the call returns.
    GameplayEvents::SendGameStartedEvent();
    EXPECT_EQ(start.Follow(), nullptr);
    EXPECT_EQ(start.LookAt(), nullptr);
}

TEST_F(CameraManagerTest, RecreatedStartCameraSubscribesOnce) {
    // The event is global and may already have subscribers, so the test compares with this count
    // and not with zero.
    const std::size_t before = GameplayEvents::GameStarted.Count();
    Engine::GameObject& object = Create("Rig");
    Engine::VirtualCamera& camera = object.AddComponent<Engine::VirtualCamera>();
    object.AddComponent<StartCamera>();
    EXPECT_EQ(GameplayEvents::GameStarted.Count(), before + 1);

    Engine::Object::Destroy(object.GetComponent<StartCamera>());
    // Destruction takes effect by the end of this frame, and the subscription must be gone with
    // it; a leftover would call into a destroyed component.
    Step();
    EXPECT_EQ(GameplayEvents::GameStarted.Count(), before);

    object.AddComponent<StartCamera>();
    EXPECT_EQ(GameplayEvents::GameStarted.Count(), before + 1);
    // The count shows that the second component subscribed; this shows that its handler works on
    // the camera beside it.
    camera.SetLookAt(&object.GetTransform());
    GameplayEvents::SendGameStartedEvent();
    EXPECT_EQ(camera.LookAt(), nullptr);
}

// The cameras authored in the main scene, loaded on their own.
TEST_F(CameraManagerTest, TheMainSceneCamerasSwitchWithTheSession) {
    std::ifstream file(TestSupport::SourceDir() / "content" / "scenes" / "Main.json");
    ASSERT_TRUE(file) << "content/scenes/Main.json";
    const nlohmann::json main = nlohmann::json::parse(file);
    nlohmann::json cameras = nlohmann::json::array();
    for (const nlohmann::json& root : main["objects"]) {
        if (root.value("name", "") != "Game") continue;
        for (const nlohmann::json& child : root["children"]) {
            const std::string name = child.value("name", "");
            // Takes the direct children of "Game" that belong to the camera set-up; "CM " is
            // matched with its space. Objects nested deeper come along inside the child that holds
            // them.
            if (name == "Main Camera" || name.starts_with("CM ") || name == "LevelCompleteRig" ||
                name == "CameraManager") {
                cameras.push_back(child);
            }
        }
    }
    // A renamed or moved camera object would be passed over silently by the loop, so the count is
    // checked before anything is loaded.
    ASSERT_EQ(cameras.size(), 5u);
    // The loader expects an object with an "objects" list, so the picked children are wrapped to
    // become the roots of a scene of their own.
    ASSERT_NE(LoadSceneJson(nlohmann::json{{"objects", cameras}}.dump()), nullptr);
    Step();

    ASSERT_NE(Engine::Camera::Main(), nullptr);
    EXPECT_EQ(Live(), &Cam("CM StartCamera"));
    GameplayEvents::SendGameStartedEvent();
    Step();
    EXPECT_EQ(Live(), &Cam("CM PlayerCamera"));
    GameplayEvents::SendCamTransitionTriggeredEvent();
    Step();
    EXPECT_EQ(Live(), &Cam("CM LevelCompleteCamera"));
    // Goes from the finish view straight to a new stage, which must bring back the start view
    // without a restart event in between.
    GameplayEvents::SendLevelGeneratedEvent();
    Step();
    EXPECT_EQ(Live(), &Cam("CM StartCamera"));
}

}  // namespace
