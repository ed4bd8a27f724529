/*
 * Plays one stage from start to finish and checks which virtual camera the brain makes live and
 * which transform the cameras follow or look at. The cameras come from a JSON scene, the runner
 * from the stage generated afterwards. Events then drive the switches, and each result is read
 * only after a frame has been stepped.
 */
#include <gtest/gtest.h>

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/cameras/CameraGameRegistration.h"
#include "game/cameras/CameraManager.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/PlayerManager.h"
#include "tests/game/support/FlowFixture.h"

namespace {

using namespace ZBGameplay;

// The cameras of the main scene, with the finish camera on a rig that keeps to the runner.
constexpr const char* kCameras = R"({"objects": [
  {"id": 1, "name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "CameraBrain"}]},
  {"id": 2, "name": "StartCam", "components": [{"type": "VirtualCamera", "m_priority": 0}, {"type": "StartCamera"}]},
  {"id": 3, "name": "PlayerCam", "components": [{"type": "VirtualCamera", "m_priority": 0}]},
  {"id": 4, "name": "Rig", "components": [{"type": "LevelCompletePath"}], "children": [
    {"id": 5, "name": "FinishCam", "components": [{"type": "VirtualCamera", "m_priority": 0},
      {"type": "LevelCompleteCamera", "m_cam": {"ref": 5, "component": "VirtualCamera"}}]}]},
  {"id": 6, "name": "Cameras", "components": [{"type": "CameraManager",
    "m_cameraStart": {"m_virtualCamera": {"ref": 2, "component": "VirtualCamera"}},
    "m_cameraPlayer": {"m_virtualCamera": {"ref": 3, "component": "VirtualCamera"}},
    "m_cameraLvlComplete": {"m_virtualCamera": {"ref": 5, "component": "VirtualCamera"}}}]}]})";

class SessionCamerasTest : public GameTestSupport::FlowFixture {
protected:
    // GoogleTest calls this static function by name on the test's own class, so it hides the base
    // setup, which has to be called here. The camera types must be registered before the scene is
    // loaded, since the JSON names its components by type.
    static void SetUpTestSuite() {
        FlowFixture::SetUpTestSuite();
        RegisterCameraGameTypes();
    }

    // The object must exist and hold a VirtualCamera, as both lookups are dereferenced.
    Engine::VirtualCamera& Cam(const char* name) { return *Find(name)->GetComponent<Engine::VirtualCamera>(); }
    Engine::VirtualCamera* Live() {
        return Find("Main Camera")->GetComponent<Engine::CameraBrain>()->ActiveVirtualCamera();
    }
};

// All three virtual cameras are loaded with priority 0, so the scene data favours none of them and
// a switch must come from what happens at run time.
TEST_F(SessionCamerasTest, TheCamerasFollowTheSpawnedRunnerThroughTheStage) {
    WriteStages({{"Stage1", 3}});
    ASSERT_NE(LoadSceneJson(kCameras, "Cameras"), nullptr);
    LoadManagers();
    StepUntilGenerated();
    Step();

    Engine::GameObject* runner = PlayerManager::Instance()->SpawnedPlayer();
    ASSERT_NE(runner, nullptr);
    Engine::Transform& runnerTransform = runner->GetTransform();
    EXPECT_EQ(Live(), &Cam("StartCam"));
    // Spawning hands the runner to the player camera, its start to the start camera.
    EXPECT_EQ(Cam("PlayerCam").Follow(), &runnerTransform);
    EXPECT_EQ(Cam("StartCam").Follow(), &runnerTransform);
    EXPECT_EQ(Cam("StartCam").LookAt(), &runnerTransform);
    // The finish rig keeps to the runner.
    EXPECT_EQ(Find("Rig")->GetTransform().Position(), runnerTransform.Position());

    GameplayEvents::SendGameStartedEvent();
    Step();
    EXPECT_EQ(Live(), &Cam("PlayerCam"));
    EXPECT_EQ(Cam("StartCam").Follow(), nullptr);

    GameplayEvents::SendCamTransitionTriggeredEvent();
    Step();
    EXPECT_EQ(Live(), &Cam("FinishCam"));
    // The rig carries this camera as its child, so the test asks for a look target here and not
    // for a Follow one.
    EXPECT_EQ(Cam("FinishCam").LookAt(), &runnerTransform);
}

}  // namespace
