/*
 * Spawns the runner template that the shipped ConfigParams names and follows it from its first
 * frame into the run. The fixture registers the component types and clears the shared config and
 * job tree, so that both are read from the content folder. The test then builds a path,
 * instantiates the template on it, hands the path to the follower and steps. It checks the wiring
 * first, then the job model and its animation states, and last that the runner stands still until
 * GameStarted arrives.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationRegistration.h"
#include "engine/log/Log.h"
#include "engine/paths/PathSpline.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/RenderRegistration.h"
#include "engine/ui/UIRegistration.h"
#include "game/cameras/CameraGameRegistration.h"
#include "game/config/ConfigParams.h"
#include "game/config/ConfigRegistration.h"
#include "game/events/GameplayEvents.h"
#include "game/jobs/JobRegistration.h"
#include "game/jobs/JobTreeData.h"
#include "game/runner/PlayerController.h"
#include "game/runner/RunnerRegistration.h"
#include "game/steering/OffsetControl.h"
#include "game/steering/SwipeControl.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using ZBGameplay::CharacterMovement;
using ZBGameplay::ConfigParams;
using ZBGameplay::PlayerController;

// The game's own content: the runner template as ConfigParams names it.
class RunnerTemplate : public TestSupport::WorldFixture {
protected:
    // The world reads the content folder of the source tree, so an edit to those assets can fail
    // this test. The types have to be registered before the test body loads the template, whose
    // components are created from them.
    RunnerTemplate() : WorldFixture(TestSupport::SourceDir() / "content", 0) {
        ZBGameplay::RegisterConfigTypes();
        ZBGameplay::RegisterRunnerTypes();
        Engine::RegisterPhysicsTypes();
        Engine::RegisterAnimationTypes();
        Engine::RegisterUITypes();
        Engine::RegisterRenderTypes();
        ZBGameplay::RegisterJobTypes();
        ZBGameplay::RegisterCameraGameTypes();
        // Read the real assets from this world.
        ConfigParams::SetInstance(nullptr);
        ZBGameplay::JobTreeData::SetInstance(nullptr);
    }
    // Clears the instances again, so that assets loaded through this world are not handed to the
    // next test once the world is gone.
    ~RunnerTemplate() override {
        ConfigParams::SetInstance(nullptr);
        ZBGameplay::JobTreeData::SetInstance(nullptr);
    }

    // As a member it is constructed before the constructor's body runs, so it is already in place
    // during type registration and the loading that follows.
    Engine::LogCapture m_log;
};

TEST_F(RunnerTemplate, SpawnsWiredForDragSteeringWithTheJobsModelAndStandsStillUntilTheRunStarts) {
    const ConfigParams* config = ConfigParams::Instance();
    ASSERT_NE(config, nullptr);
    ASSERT_TRUE(config->playerPrefab.Valid()) << "ConfigParams.playerPrefab";

    Engine::World& world = GetWorld();
    Engine::PathSpline& path = Engine::PathSpline::Create(world, "Path");
    path.AddControlPoint({0.0f, 0.0f, 0.0f});
    path.AddControlPoint({0.0f, 0.0f, 50.0f});
    // Spawned at z 10 on a path from 0 to 50. The later position checks expect 10, not 0, so the
    // follower must join the path where the runner stands and not at the path's start.
    Engine::GameObject* runnerObject =
        world.Instantiate(config->playerPrefab, {0.0f, 0.0f, 10.0f}, Engine::IdentityRotation());
    ASSERT_NE(runnerObject, nullptr);
    auto* runner = runnerObject->GetComponent<PlayerController>();
    ASSERT_NE(runner, nullptr);
    // The path is created by the test, so it has to be handed over before the first step, in which
    // the runner starts.
    runner->SplineController()->Setup(&path);
    Step(1);

    // The save data is not there in this test (the facade says so); the content is sound.
    for (const Engine::LogLine& line : m_log.Lines()) {
        // ADD_FAILURE does not end the test, so one run lists all the faulty log lines and not
        // just the first.
        if (line.level == Engine::LogLevel::Error && line.tag != "Zemble")
            ADD_FAILURE() << line.tag << ": " << line.message;
    }
    EXPECT_EQ(runnerObject->Tag(), "Player");
    EXPECT_EQ(runnerObject->LayerName(), "Character");
    const auto* trigger = runnerObject->GetComponent<Engine::CapsuleCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsTrigger());
    // Both steering controls are on the template, but only the one that matches the control mode
    // may be enabled; otherwise one drag could steer through both.
    EXPECT_EQ(runner->GetControlMode(), ZBGameplay::ControlMode::Offset);
    ASSERT_NE(runner->GetOffsetControl(), nullptr);
    EXPECT_TRUE(runner->GetOffsetControl()->Enabled());
    EXPECT_EQ(runner->GetOffsetControl()->Controllable(), runner);
    ASSERT_NE(runner->GetSwipeControl(), nullptr);
    EXPECT_FALSE(runner->GetSwipeControl()->Enabled());

    // A new life: the initial job's model under the spawn point, with its animation states.
    ASSERT_NE(runner->CurrentJobNode(), nullptr);
    EXPECT_EQ(runner->CurrentJobNode()->ID(), config->initialJob());
    ASSERT_NE(runner->DefaultModel(), nullptr);
    EXPECT_FALSE(runner->DefaultModel()->ActiveSelf());
    EXPECT_TRUE(runner->ModelSpawnPoint()->GetGameObject().ActiveSelf());
    ASSERT_NE(runner->SpawnedModel(), nullptr);
    // Comparing addresses shows that the model hangs directly under this runner's spawn point, not
    // merely under an object of the same name.
    EXPECT_EQ(&runner->SpawnedModel()->GetTransform().Parent()->GetGameObject(),
              &runner->ModelSpawnPoint()->GetGameObject());
    ASSERT_NE(runner->GetAnimator(), nullptr);
    // The run below reaches only a few of these states. The celebration, heaven and hell states
    // are checked nowhere else in this test, and the message names the one that is missing.
    for (const char* state :
         {CharacterMovement::ANIM_IDLE, CharacterMovement::ANIM_RUN, CharacterMovement::ANIM_RUNINTRO,
          CharacterMovement::ANIM_INTROFACECAMERA, CharacterMovement::ANIM_SPINSTART,
          CharacterMovement::ANIM_CELEBRATE_GOOD, CharacterMovement::ANIM_CELEBRATE_BAD, CharacterMovement::ANIM_HEAVEN,
          CharacterMovement::ANIM_HELL}) {
        EXPECT_TRUE(runner->GetAnimator()->HasState(state)) << state;
    }

    // On the path where it was spawned, and not moving before the run.
    EXPECT_NEAR(runnerObject->GetTransform().Position().z, 10.0f, 1e-3f);
    StepSeconds(1.0);
    EXPECT_TRUE(runner->IsState(CharacterMovement::START_IDLE));
    EXPECT_TRUE(runner->GetAnimator()->GetCurrentAnimatorStateInfo().IsName(CharacterMovement::ANIM_INTROFACECAMERA));
    EXPECT_NEAR(runnerObject->GetTransform().Position().z, 10.0f, 1e-3f);

    ZBGameplay::GameplayEvents::SendGameStartedEvent();
    // One second covers the frame that enters RUN and also the intro animation, which must have
    // given way to Run by the end of it.
    StepSeconds(1.0);
    EXPECT_TRUE(runner->IsState(CharacterMovement::RUN));
    EXPECT_TRUE(runner->GetAnimator()->GetCurrentAnimatorStateInfo().IsName(CharacterMovement::ANIM_RUN))
        << "RunIntro leads into Run";
    // One second at movementSpeed should cover that many units: at a speed of 5 the runner would
    // be near z 15. The 0.2 allows for a late start, at that speed about two frames of 1/60 s.
    EXPECT_NEAR(runnerObject->GetTransform().Position().z, 10.0f + config->playerSettings.movementSpeed, 0.2f);
}

}  // namespace
