#pragma once
// A headless world with a runner on a straight path along +z (100 units from the
// origin), its tuning under the test's control, and helpers to start the run.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/AnimationRegistration.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIRegistration.h"
#include "game/config/ConfigParams.h"
#include "game/config/ConfigRegistration.h"
#include "game/events/GameplayEvents.h"
#include "game/jobs/JobTreeData.h"
#include "game/runner/PlayerController.h"
#include "game/runner/RunnerRegistration.h"
#include "game/steering/SteeringRegistration.h"
#include "game/steering/TouchArea.h"
#include "tests/support/WorldFixture.h"

namespace RunnerTest {

// The runner with its follower, both steering controls and a model spawn point; the
// path is object "Path".
inline constexpr const char* kRunnerScene = R"({"objects": [
  {"id": 1, "name": "Path", "components": [{"type": "PathSpline", "m_controlPoints": [
     {"m_position": [0, 0, 0]}, {"m_position": [0, 0, 100]}]}]},
  {"id": 2, "name": "Runner", "tag": "Player", "layer": "Character", "components": [
     {"type": "Rigidbody"},
     {"type": "SphereCollider", "m_isTrigger": true, "m_radius": 0.5},
     {"type": "PlayerSplineController", "m_spline": {"ref": 1}},
     {"type": "OffsetControl"},
     {"type": "SwipeControl"},
     {"type": "PlayerController", "m_modelSpawnPoint": {"ref": 3}, "m_defaultModel": {"ref": 4}}],
   "children": [{"id": 3, "name": "ModelSpawnPoint"}, {"id": 4, "name": "Model"}]}]})";

class RunnerFixture : public TestSupport::WorldFixture {
protected:
    explicit RunnerFixture(std::uint64_t seed = 0) : WorldFixture(seed) {
        ZBGameplay::RegisterConfigTypes();
        ZBGameplay::RegisterRunnerTypes();
        Engine::RegisterPhysicsTypes();
        Engine::RegisterUITypes();
        Engine::RegisterAnimationTypes();
        ZBGameplay::ConfigParams::SetInstance(m_config);
        ZBGameplay::JobTreeData::SetInstance(nullptr);  // none in this content: the default capsule
        ZBGameplay::TouchArea::s_pressed = false;
    }
    ~RunnerFixture() override {
        ZBGameplay::ConfigParams::SetInstance(nullptr);
        ZBGameplay::JobTreeData::SetInstance(nullptr);
    }

    ZBGameplay::ConfigParams& Config() { return *m_config; }
    ZBGameplay::PlayerControlSettings& Settings() { return m_config->playerSettings; }

    // Loads the runner scene and runs its first frame (the runner starts, in START).
    ZBGameplay::PlayerController& SpawnRunner(const char* scene = kRunnerScene) {
        EXPECT_NE(LoadSceneJson(scene), nullptr);
        Engine::GameObject* runner = Find("Runner");
        EXPECT_NE(runner, nullptr);
        Step(1);
        m_runner = runner->GetComponent<ZBGameplay::PlayerController>();
        return *m_runner;
    }
    ZBGameplay::PlayerController& Runner() { return *m_runner; }
    ZBGameplay::PlayerSplineController& Follower() { return *m_runner->SplineController(); }

    // GameStarted, then the frame that enters RUN.
    void StartRun() {
        ZBGameplay::GameplayEvents::SendGameStartedEvent();
        Step(1);
        ASSERT_TRUE(m_runner->IsState(ZBGameplay::CharacterMovement::RUN));
    }

    // Gives the runner a wanted sideways offset through its steering callbacks.
    void SteerTo(float wantedOffset) {
        m_runner->ControlStart();
        m_runner->ControlChanged({m_runner->MovementDirection().x - wantedOffset, 0.0f});
    }

    Engine::LogCapture m_log;

private:
    std::shared_ptr<ZBGameplay::ConfigParams> m_config = std::make_shared<ZBGameplay::ConfigParams>();
    ZBGameplay::PlayerController* m_runner = nullptr;
};

}  // namespace RunnerTest
