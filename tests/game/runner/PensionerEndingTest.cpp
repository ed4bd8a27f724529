// The end of a stage with a job model: the reveal of the next job (celebration, model
// swap) and the end of a life (heaven or hell, the crack, the finish platform, the
// sequence that leads to the life-cycle screen).

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/registry/Zemble.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "game/config/Tags.h"
#include "game/events/GameplayEvents.h"
#include "game/jobs/JobTreeData.h"
#include "game/progress/BucketGameplay.h"
#include "game/progress/GameProgressManager.h"
#include "game/scenes/EndChunkController.h"
#include "game/scenes/SceneRegistration.h"
#include "tests/game/jobs/JobTreeFixtures.h"
#include "tests/game/runner/RunnerFixture.h"
#include "tests/game/support/GameServices.h"

namespace {

using ZBGameplay::GameplayEvents;
using ZBGameplay::StageType;

// Every state the stage end plays, one second each.
constexpr const char* kAnimations = R"({"defaultState": "Idle", "states": [
  {"name": "Idle", "length": 1, "loop": true}, {"name": "SpinStart", "length": 1},
  {"name": "Celebrate-Good", "length": 1}, {"name": "Celebrate-Bad", "length": 1},
  {"name": "Heaven", "length": 1}, {"name": "Hell", "length": 1}]})";

// The extra text goes inside the components array right after the Animator, so it must be empty or
// begin with a comma to keep the JSON valid.
std::string Model(const std::string& name, const char* extra) {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "Animator", "m_controller": {"resource": "Anims/Ending"}})" + extra + "]}";
}

// The finish: a platform on each side, each with its ending switched off.
constexpr const char* kFinish = R"({"objects": [
  {"id": 1, "name": "Finish", "components": [
     {"type": "EndChunkController", "m_hellPlatform": {"ref": 2}, "m_heavenPlatform": {"ref": 4}}],
   "children": [
     {"id": 2, "name": "HellPlatform", "children": [{"id": 3, "name": "Ending", "active": false}]},
     {"id": 4, "name": "HeavenPlatform", "children": [{"id": 5, "name": "Ending", "active": false}]}]}]})";

// Sets up a two-stage life, adult then pensioner, with a job tree whose jobs differ in the model
// they carry. FinishStage() takes a runner from the start of a stage to just after the
// level-complete delay; the tests then look at the platforms, the model's animation and the count
// of finished life cycles. The model variants cover a pensioner of either side, one that does not
// state a side, and one that cannot animate.
class StageEndWithModels : public GameTestSupport::GameServices, public RunnerTest::RunnerFixture {
protected:
    StageEndWithModels() {
        ZBGameplay::RegisterSceneTypes();
        WriteResource("Anims/Ending", kAnimations);
        WriteResource("Models/Adult", Model("AdultModel", ""));
        WriteResource("Models/Next", Model("NextModel", ""));
        WriteResource("Models/Saint",
                      Model("SaintModel", R"(, {"type": "PensionerCharacter", "m_isHellSide": false})"));
        WriteResource("Models/Sinner",
                      Model("SinnerModel", R"(, {"type": "PensionerCharacter", "m_isHellSide": true})"));
        // Has an animator but no PensionerCharacter, so it cannot tell its side. The next model is
        // the reverse: it has that component but no animator to play an ending.
        WriteResource("Models/Unmarked", Model("UnmarkedModel", ""));
        WriteResource("Models/Still", R"({"name": "StillModel", "components": [{"type": "PensionerCharacter"}]})");
        WriteResource("Effects/Crack", R"({"name": "HellCrack"})");
        // The effect has to be written before this line, which loads it at once.
        Config().hellCrackPrefab = GetWorld().Content().LoadTemplate("Effects/Crack");
        Config().levelCompleteAnimDelay = 0.5f;
        // The two thresholds are not symmetric, so a mix-up of sign or side would change the
        // results of the cases below.
        Config().hellAnimThreshold = -0.5f;
        Config().heavenAnimThreshold = 0.8f;
        // The position in this list is the stage number given to FinishStage(): 0 is the adult
        // stage and 1 the pensioner stage.
        Config().lifeCycleFlow = {StageType::ADULT, StageType::PENSIONER};

        // The three empty links in the default mean that no job follows, which suits the pensioner
        // jobs at the end of the tree.
        auto job = [this](const char* id, const char* model, std::vector<std::string> links = {"", "", ""}) {
            ZBGameplay::JobNode node = JobTreeTest::Node(id, std::move(links));
            node.characterModel = GetWorld().Content().LoadTemplate(model);
            return node;
        };
        // The first column holds the adult job and the second the pensioner jobs. The adult job's
        // three links all lead to Jobs.Next, so the next job is the same whichever link the
        // morality selects.
        ZBGameplay::JobTreeData tree = JobTreeTest::Tree(
            {{job("Jobs.Adult", "Models/Adult", {"Jobs.Next", "Jobs.Next", "Jobs.Next"})},
             {job("Jobs.Next", "Models/Next"), job("Jobs.Saint", "Models/Saint"), job("Jobs.Sinner", "Models/Sinner"),
              job("Jobs.Unmarked", "Models/Unmarked"), job("Jobs.Still", "Models/Still")}});
        ZBGameplay::JobTreeData::SetInstance(std::make_shared<ZBGameplay::JobTreeData>(std::move(tree)));
        GameplayEvents::LifeCycleSequenceFinishedEvent.Add(this, &StageEndWithModels::OnLifeCycleFinished);
    }
    ~StageEndWithModels() override {
        GameplayEvents::LifeCycleSequenceFinishedEvent.Remove(this, &StageEndWithModels::OnLifeCycleFinished);
    }

    // The runner plays `job` in stage `stage` of the life, ends it on `morality` and
    // waits out the level-complete delay (the morality bar done at once).
    ZBGameplay::PlayerController& FinishStage(const char* job, int stage, float morality) {
        ZBGameplay::GameProgressManager::Instance()->OverrideStage(stage);
        ZBCore::Zemble::SetString(std::string(ZBGameplay::BucketGameplay::CURRENT_JOB), job);
        EXPECT_NE(LoadSceneJson(kFinish, "Finish"), nullptr);
        auto& runner = SpawnRunner();
        Engine::GameObject& trigger = Create("FinishTrigger");
        trigger.SetTag(ZBGameplay::Tags::FINISH);
        // The box is 0.5 deep and centred at z = 2, so it begins at 1.75, a short run from the
        // start.
        trigger.GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
        auto& box = trigger.AddComponent<Engine::BoxCollider>();
        box.SetSize({8.0f, 3.0f, 0.5f});
        box.SetIsTrigger(true);
        StartRun();
        runner.SetMorality(morality);
        // The frame limit keeps a runner that never stops from hanging the test; the expectation
        // below then reports it.
        for (int frame = 0; frame < 120 && !runner.IsState(ZBGameplay::CharacterMovement::IDLE); ++frame) Step(1);
        EXPECT_TRUE(runner.IsState(ZBGameplay::CharacterMovement::IDLE)) << "the runner reached the finish";
        // Sends the event that the morality bar would send when its animation is done, so the
        // stage end does not wait for it.
        GameplayEvents::SendMoralityBarAnimFinishedEvent();
        // Passes the configured delay of 0.5 seconds by about 0.1, so the animation that follows
        // has just begun when the caller looks.
        StepSeconds(0.6);
        return runner;
    }
    // A path that does not exist counts as inactive, and so does an object below an inactive
    // parent. The Finish scene itself must be loaded, as its lookup is not checked.
    bool Active(const char* path) {
        const Engine::Transform* found = Find("Finish")->GetTransform().Find(path);
        return found && found->GetGameObject().ActiveInHierarchy();
    }
    // Looks the animator up anew on each call, because the model below the spawn point can be
    // replaced. The result is null for a model without one.
    static Engine::Animator* ModelAnimator(ZBGameplay::PlayerController& runner) {
        return runner.ModelSpawnPoint()->GetGameObject().GetComponentInChildren<Engine::Animator>();
    }

    // Counts instead of setting a flag, so that a sequence reported twice would be noticed.
    void OnLifeCycleFinished() { ++m_lifeCycleFinishes; }
    int m_lifeCycleFinishes = 0;
};

// Morality decides the side at or beyond a threshold, and the model decides in between. Both
// limits are inclusive: -0.5 sends even the saint to hell and 0.8 sends even the sinner to heaven,
// while -0.49 and 0.79 leave each with the side of its own model.
TEST_F(StageEndWithModels, ThePensionersSideFollowsTheThresholdsThenTheModel) {
    struct Case {
        const char* job;
        float morality;
        bool hell;
    };
    const Case cases[] = {
        {"Jobs.Saint", -0.5f, true},    // at the hell threshold: hell, whatever the model says
        {"Jobs.Saint", -0.49f, false},  // between the thresholds: the model's side
        {"Jobs.Sinner", 0.79f, true},  {"Jobs.Sinner", 0.8f, false},  // at the heaven threshold: heaven
        {"Jobs.Sinner", 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.job) + " at " + std::to_string(c.morality));
        // The cases share one fixture, so the count from the previous case has to be cleared.
        m_lifeCycleFinishes = 0;
        auto& runner = FinishStage(c.job, 1, c.morality);
        // Asserted first, because the next line reads the value of the optional.
        ASSERT_TRUE(runner.LifeEndedInHell().has_value());
        EXPECT_EQ(*runner.LifeEndedInHell(), c.hell);
        EXPECT_EQ(runner.GetTransform().Find("HellCrack") != nullptr, c.hell) << "the crack opens only for hell";
        // The platform of that side with its ending, whatever the morality pointed to.
        EXPECT_EQ(Active("HellPlatform"), c.hell);
        // Both endings are inactive in the scene text, so an active one was switched on by the
        // stage end.
        EXPECT_EQ(Active("HellPlatform/Ending"), c.hell);
        EXPECT_EQ(Active("HeavenPlatform"), !c.hell);
        EXPECT_EQ(Active("HeavenPlatform/Ending"), !c.hell);
        ASSERT_NE(ModelAnimator(runner), nullptr);
        EXPECT_TRUE(ModelAnimator(runner)->GetCurrentAnimatorStateInfo().IsName(c.hell ? "Hell" : "Heaven"));
        EXPECT_EQ(m_lifeCycleFinishes, 0) << "the ending plays first";
        // The ending lasts one second and has been running for about 0.1 when FinishStage()
        // returns, so another 1.1 takes it past its end.
        StepSeconds(1.1);
        EXPECT_EQ(m_lifeCycleFinishes, 1) << "then the life-cycle screen may come";
        EXPECT_FALSE(m_log.Contains(Engine::LogLevel::Error, "PensionerCharacter"));

        // The next case builds a finish, a trigger and a runner with the same names. The old ones
        // have to go first, or Find() could return an object of the previous case; the step lets
        // the destruction take effect.
        Engine::Object::Destroy(&runner.GetGameObject());
        Engine::Object::Destroy(Find("FinishTrigger"));
        Engine::Object::Destroy(Find("Finish"));
        Step(1);
    }
}

// A faulty pensioner model is reported, but the life must still get a side and its end event,
// because the life-cycle screen waits for that event.
TEST_F(StageEndWithModels, APensionerModelThatCannotTellOrPlayTheEndingStillEndsTheLife) {
    struct Case {
        const char* job;
        const char* error;
    };
    const Case cases[] = {
        {"Jobs.Unmarked", "Character is null OR Pensioner doesn't have PensionerCharacter script attached"},
        {"Jobs.Still", "has no animator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        m_lifeCycleFinishes = 0;
        // Clears the first case's error, so each case has to log its own.
        m_log.Clear();
        // -0.2 lies between the thresholds of -0.5 and 0.8, so the model is asked for the side.
        // That brings out the fault of the unmarked one.
        auto& runner = FinishStage(c.job, 1, -0.2f);
        EXPECT_TRUE(m_log.Contains(Engine::LogLevel::Error, c.error));
        ASSERT_TRUE(runner.LifeEndedInHell().has_value());
        // Covers both cases: the fixed wait used when there is no animator, plus 1.2 seconds,
        // which is longer than the one-second ending of the model that can play it.
        StepSeconds(ZBGameplay::PlayerController::UNANIMATED_ENDING_SECONDS + 1.2);
        EXPECT_EQ(m_lifeCycleFinishes, 1) << "the last level-complete screen does not wait for ever";

        Engine::Object::Destroy(&runner.GetGameObject());
        Engine::Object::Destroy(Find("FinishTrigger"));
        Engine::Object::Destroy(Find("Finish"));
        Step(1);
    }
}

// The swap happens between two animations: the old model plays SpinStart, then the new model
// appears and plays the celebration chosen by the sign of the morality.
TEST_F(StageEndWithModels, ANextJobIsCelebratedByTheSideThenItsModelReplacesTheOld) {
    for (const float morality : {0.5f, -0.5f}) {
        SCOPED_TRACE(morality);
        // Set anew on each pass, so both start from a history holding just the adult job.
        ZBCore::Zemble::SetList<std::string>(std::string(ZBGameplay::BucketGameplay::JOB_HISTORY), {"Jobs.Adult"});
        auto& runner = FinishStage("Jobs.Adult", 0, morality);
        ASSERT_NE(runner.NextJobNode(), nullptr);
        EXPECT_EQ(runner.NextJobNode()->ID(), "Jobs.Next");
        ASSERT_NE(ModelAnimator(runner), nullptr);
        EXPECT_TRUE(ModelAnimator(runner)->GetCurrentAnimatorStateInfo().IsName("SpinStart"));
        EXPECT_NE(runner.ModelSpawnPoint()->Find("AdultModel"), nullptr) << "the old model spins first";
        // SpinStart lasts one second and began about 0.1 seconds ago, so this step passes its end
        // and reaches the swap while the celebration is still playing.
        StepSeconds(1.0);
        EXPECT_EQ(runner.ModelSpawnPoint()->Find("AdultModel"), nullptr);
        ASSERT_NE(runner.ModelSpawnPoint()->Find("NextModel"), nullptr);
        // The animator is fetched again here, since the one seen before the swap belonged to the
        // adult model.
        EXPECT_TRUE(ModelAnimator(runner)->GetCurrentAnimatorStateInfo().IsName(morality < 0.0f ? "Celebrate-Bad"
                                                                                                : "Celebrate-Good"));
        EXPECT_FALSE(runner.LifeEndedInHell().has_value()) << "no life ends after the adult stage";
        EXPECT_EQ(m_lifeCycleFinishes, 0);

        Engine::Object::Destroy(&runner.GetGameObject());
        Engine::Object::Destroy(Find("FinishTrigger"));
        Engine::Object::Destroy(Find("Finish"));
        Step(1);
    }
}

}  // namespace
