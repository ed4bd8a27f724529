/*
 * Drives the runner into a finish trigger on a headless path and checks what follows: the
 * level-complete screen, the stop, the job reveal and the end of a life. The fixture subscribes to
 * four gameplay events, and its handlers only record counts, times and the state seen at that
 * moment, which the tests read afterwards. A test sets up its config, spawns the runner, places
 * triggers, starts the run and then steps to the finish. The reveal needs one more signal, the
 * morality bar's finished event, which the tests send by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "game/config/Tags.h"
#include "game/events/GameplayEvents.h"
#include "game/progress/GameProgressManager.h"
#include "tests/game/runner/RunnerFixture.h"

namespace {

using ZBGameplay::CharacterMovement;
using ZBGameplay::GameplayEvents;
using ZBGameplay::StageType;

// These tests write no such prefab, so the attempt to show the screen can be recognised by this
// error in the captured log. The text has to match the logged message.
constexpr const char* kLevelCompleteScreen = "screen template not found: Prefabs/Screens/LevelCompleteScreen";

class RunnerStageEnd : public RunnerTest::RunnerFixture {
protected:
    // Two stages are enough for a finish at stage 0 to have a stage after it. The 0.5 second delay
    // is the figure the reveal test measures against, so change both together.
    RunnerStageEnd() {
        Config().levelCompleteAnimDelay = 0.5f;
        Config().lifeCycleFlow = {StageType::BABY, StageType::CHILD};
        GameplayEvents::StageComplete.Add(this, &RunnerStageEnd::OnStageComplete);
        GameplayEvents::ShowNewJobEvent.Add(this, &RunnerStageEnd::OnShowNewJob);
        GameplayEvents::CamTransitionTriggeredEvent.Add(this, &RunnerStageEnd::OnCamTransition);
        GameplayEvents::LifeCycleSequenceFinishedEvent.Add(this, &RunnerStageEnd::OnLifeCycleFinished);
    }
    // The events are static and outlive the fixture, so each Add has its Remove here. A handler
    // left behind would be called on a destroyed object by a later test.
    ~RunnerStageEnd() override {
        GameplayEvents::StageComplete.Remove(this, &RunnerStageEnd::OnStageComplete);
        GameplayEvents::ShowNewJobEvent.Remove(this, &RunnerStageEnd::OnShowNewJob);
        GameplayEvents::CamTransitionTriggeredEvent.Remove(this, &RunnerStageEnd::OnCamTransition);
        GameplayEvents::LifeCycleSequenceFinishedEvent.Remove(this, &RunnerStageEnd::OnLifeCycleFinished);
    }

    // A trigger tagged `tag` across the path at `z`.
    Engine::GameObject& PlaceTrigger(const char* tag, float z) {
        Engine::GameObject& trigger = Create(std::string(tag) + "Trigger");
        trigger.SetTag(tag);
        trigger.GetTransform().SetPosition({0.0f, 0.0f, z});
        auto& box = trigger.AddComponent<Engine::BoxCollider>();
        box.SetSize({8.0f, 3.0f, 0.5f});
        box.SetIsTrigger(true);
        return trigger;
    }
    // Runs until the stage completes (at most `seconds`).
    void RunToTheFinish(double seconds = 2.0) {
        // Stepping one frame at a time ends the loop right after the frame that completed the
        // stage, so the clock and the position can be read at the finish. The count must be 0 on
        // entry, or no frame runs at all.
        for (double t = 0.0; t < seconds && m_stageCompletes == 0; t += TestSupport::TestWorld::kFrameTime) Step(1);
        ASSERT_EQ(m_stageCompletes, 1);
    }

    void OnStageComplete() {
        ++m_stageCompletes;
        // The log is searched inside the handler, so a hit proves that the screen was asked for
        // before the event was raised. Searching after the run could not tell the order. The state
        // is sampled here for the same reason: it has moved on to IDLE a frame later.
        m_screenShownFirst = m_log.Contains(Engine::LogLevel::Error, kLevelCompleteScreen);
        m_stateAtComplete = Runner().GetStateMachine().GetState();
    }
    void OnShowNewJob() { m_newJobAt.push_back(GetWorld().Time().CurrentTime()); }
    void OnCamTransition() { ++m_camTransitions; }
    void OnLifeCycleFinished() { ++m_lifeCycleFinishes; }

    int m_stageCompletes = 0;
    bool m_screenShownFirst = false;
    int m_stateAtComplete = -1;
    std::vector<float> m_newJobAt;
    int m_camTransitions = 0;
    int m_lifeCycleFinishes = 0;
};

TEST_F(RunnerStageEnd, TriggersCountOnlyWhileRunning) {
    auto& runner = SpawnRunner();
    Step(1);
    ASSERT_TRUE(runner.IsState(CharacterMovement::START_IDLE));
    // The finish and a camera trigger right on the idle runner: both ignored.
    PlaceTrigger(ZBGameplay::Tags::FINISH, 0.0f);
    PlaceTrigger(ZBGameplay::Tags::CAM_TRANSITION_TRIGGER, 0.0f);
    Step(5);
    EXPECT_TRUE(runner.IsState(CharacterMovement::START_IDLE));
    EXPECT_EQ(m_stageCompletes, 0);
    EXPECT_EQ(m_camTransitions, 0);

    // Running, it meets a camera trigger and then the finish.
    PlaceTrigger(ZBGameplay::Tags::CAM_TRANSITION_TRIGGER, 2.0f);
    // The two triggers at the origin still overlap the runner when the run begins. The single
    // camera transition and the stop near z 3.25 show that an overlap begun in START_IDLE is not
    // counted later.
    PlaceTrigger(ZBGameplay::Tags::FINISH, 4.0f);
    StartRun();
    RunToTheFinish();
    EXPECT_EQ(m_camTransitions, 1);
    // Touching the finish's near face (z 3.75) with its radius 0.5, give or take a step.
    EXPECT_NEAR(runner.GetTransform().Position().z, 3.25f, 0.3f) << "stopped at the finish";
}

TEST_F(RunnerStageEnd, TheFinishShowsTheScreenThenCompletesTheStageAndStopsTheRunner) {
    auto& runner = SpawnRunner();
    PlaceTrigger(ZBGameplay::Tags::FINISH, 2.0f);
    StartRun();
    RunToTheFinish();
    EXPECT_TRUE(m_screenShownFirst) << "the level-complete screen comes before StageComplete";
    EXPECT_EQ(m_stateAtComplete, CharacterMovement::LEVEL_COMPLETE);

    Step(1);
    EXPECT_TRUE(runner.IsState(CharacterMovement::IDLE)) << "IDLE follows on the next frame";
    EXPECT_EQ(Follower().Speed(), 0.0f);
    const Engine::Vector3 stopped = runner.GetTransform().Position();
    // Exact equality after 30 frames rules out even a slow drift, which a tolerance could hide.
    Step(30);
    EXPECT_EQ(runner.GetTransform().Position(), stopped);
    runner.ControlStart();
    runner.ControlChanged({-2.0f, 0.0f});
    EXPECT_EQ(runner.MovementDirection().x, 0.0f) << "no steering after the run";
}

TEST_F(RunnerStageEnd, TheJobRevealWaitsForTheDelayAndTheMoralityBar) {
    struct Case {
        const char* what;
        std::vector<StageType> flow;
        const char* effect;  // the job-change effect expected under the runner
    };
    // A case finishes stage 0 of its flow, and the effect is chosen by the second entry, the stage
    // being entered: CHILD gives Change, TEEN gives ChangeKid.
    const Case cases[] = {
        {"the next stage is a child: the adult effect", {StageType::BABY, StageType::CHILD}, "Change"},
        {"the next stage is a teen: the kid effect", {StageType::CHILD, StageType::TEEN}, "ChangeKid"},
    };
    // A template holding nothing but a name is enough, because the spawned effect is later looked
    // up by that name among the runner's children.
    WriteResource("Effects/Change", R"({"name": "Change"})");
    WriteResource("Effects/ChangeKid", R"({"name": "ChangeKid"})");
    Config().vfx.characterChange = Engine::Resources::LoadTemplate("Effects/Change");
    Config().vfx.characterChangeKid = Engine::Resources::LoadTemplate("Effects/ChangeKid");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Config().lifeCycleFlow = c.flow;
        // A stage end moves the progress on, so the stage is put back to 0 for the second case.
        // The counters below are cleared too, since RunToTheFinish would return at once on an old
        // count.
        ZBGameplay::GameProgressManager::Instance()->OverrideStage(0);
        m_stageCompletes = 0;
        m_newJobAt.clear();
        auto& runner = SpawnRunner();
        PlaceTrigger(ZBGameplay::Tags::FINISH, 2.0f);
        StartRun();
        RunToTheFinish();
        const float finishedAt = GetWorld().Time().CurrentTime();

        // The bar finishing early does not shorten the delay.
        Step(3);
        // Three frames are 0.05 s, and the 0.4 s that follow bring the time since the finish to
        // about 0.45 s, still short of the 0.5 s delay. The next 0.2 s pass it, at about 0.65 s,
        // and exactly one reveal must have come.
        GameplayEvents::SendMoralityBarAnimFinishedEvent();
        EXPECT_TRUE(runner.MoralityBarFinished());
        StepSeconds(0.4);
        EXPECT_TRUE(m_newJobAt.empty());
        StepSeconds(0.2);
        ASSERT_EQ(m_newJobAt.size(), 1u);
        EXPECT_GE(m_newJobAt[0] - finishedAt, 0.5f - 1e-3f);
        const Engine::Transform* effect = runner.GetTransform().Find(c.effect);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->LocalPosition(), Engine::Vec3::Zero);
        EXPECT_TRUE(runner.DefaultModel()->ActiveSelf()) << "no job model yet: the default capsule stays";

        // Objects are found by name, so a runner or finish left over from this case could be
        // picked up in the next one.
        Engine::Object::Destroy(&runner.GetGameObject());
        Engine::Object::Destroy(Find("FinishTrigger"));
        Step(1);
    }
}

TEST_F(RunnerStageEnd, WithoutTheMoralityBarTheJobIsNeverRevealed) {
    SpawnRunner();
    PlaceTrigger(ZBGameplay::Tags::FINISH, 2.0f);
    StartRun();
    RunToTheFinish();
    // Three seconds are far beyond the 0.5 s delay, so the missing bar event is all that can hold
    // the reveal back.
    StepSeconds(3.0);
    EXPECT_TRUE(m_newJobAt.empty());
}

TEST_F(RunnerStageEnd, ThePensionerStageWithoutAPensionerModelReportsItAndStillEndsTheLife) {
    Config().lifeCycleFlow = {StageType::PENSIONER};
    SpawnRunner();
    PlaceTrigger(ZBGameplay::Tags::FINISH, 2.0f);
    StartRun();
    RunToTheFinish();
    GameplayEvents::SendMoralityBarAnimFinishedEvent();
    StepSeconds(1.0);
    EXPECT_TRUE(m_log.Contains(Engine::LogLevel::Error,
                               "Character is null OR Pensioner doesn't have PensionerCharacter script attached"));
    EXPECT_TRUE(m_newJobAt.empty());
    EXPECT_EQ(m_lifeCycleFinishes, 0) << "the ending holds the screen a while";
    // The ending could begin about 0.5 s after the finish, and 1 s has already passed, so this
    // wait ends roughly half a second after the ending is due to be over.
    StepSeconds(ZBGameplay::PlayerController::UNANIMATED_ENDING_SECONDS);
    EXPECT_EQ(m_lifeCycleFinishes, 1) << "then the life-cycle screen may come: no wait for ever";
}

}  // namespace
