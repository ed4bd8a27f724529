/*
 * Plays whole stages through the real managers, screens and input, from the start screen over the
 * run and the level-complete screen to the next stage or the life-cycle screen. The fixture
 * prepares content and configuration first, then each test loads the managers, waits for the level
 * and pushes the flow on with touches, events and button clicks. The top of the screen stack shows
 * where the flow stands. Progress, the job tree and the gameplay events are shared global state,
 * so what a test sets there must be in place before the managers load or be taken back afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/registry/Zemble.h"
#include "core/ui/ScreenManager.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerScript.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/GameManager.h"
#include "game/jobs/JobTreeData.h"
#include "game/progress/BucketGameplay.h"
#include "game/progress/BucketGameplaySubmodule.h"
#include "game/progress/GameProgressManager.h"
#include "game/screens/GameScreen.h"
#include "game/screens/LevelCompleteScreen.h"
#include "game/screens/LifeCycleScreen.h"
#include "game/screens/StartScreen.h"
#include "tests/game/screens/ScreenContent.h"
#include "tests/game/support/FlowFixture.h"

namespace {

using namespace ZBGameplay;
using Engine::LogLevel;

// Half of the 1080 x 1920 screen size that SetUp gives the input system.
constexpr Engine::Vector2 kScreenCentre{540.0f, 960.0f};

// A runner that can run into triggers, and a finish a few units down the first path.
constexpr const char* kRunnerTemplate = R"({"name": "Runner", "tag": "Player", "components": [
  {"type": "Rigidbody", "m_isKinematic": true}, {"type": "SphereCollider", "m_isTrigger": true, "m_radius": 0.5},
  {"type": "PlayerSplineController"}, {"type": "PlayerController"}]})";
// The box is 12 wide, so the runner meets it wherever it is across the path; z 6 keeps the run to
// the finish short.
constexpr const char* kFinishScene = R"({"objects": [{"name": "Finish", "tag": "Finish", "position": [0, 0, 6],
  "components": [{"type": "BoxCollider", "m_isTrigger": true, "m_size": [12, 4, 1]}]}]})";

class ScreenFlowTest : public GameTestSupport::FlowFixture {
protected:
    void SetUp() override {
        // The base class goes first because the lines below fill in its m_config.
        FlowFixture::SetUp();
        ScreenTestSupport::RegisterScreenContentTypes();
        ScreenTestSupport::CopyScreenTemplates(ContentRoot());
        m_config->lifeCycleObjs = GetWorld().Content().LoadTemplate("Prefabs/Screens/LifeCycle/LifeCycleDisplay");
        Engine::InputSystem::Of(GetWorld()).SetScreenSize({1080.0f, 1920.0f});
        // Five stages with indices 0 to 4, so completing stage 4 ends a life.
        WriteStages({{"StageA", 1}, {"StageB", 1}, {"StageC", 1}, {"StageD", 1}, {"StageE", 1}});

        // The runner template names a rigidbody and a collider, so the physics types must be known
        // before it is loaded.
        Engine::RegisterPhysicsTypes();
        WriteResource("Prefabs/FlowRunner", kRunnerTemplate);
        m_config->playerPrefab = GetWorld().Content().LoadTemplate("Prefabs/FlowRunner");
        auto tree = std::make_shared<JobTreeData>();
        JobNode baby;
        baby.name = "Jobs.Baby";
        // The three links stand for different moralities. A runner at 0 takes the middle one,
        // which is why the first test expects "TV Host".
        baby.connections = {"Jobs.Doctor", "Jobs.TVHost", "Jobs.Hacker"};
        JobNode tvHost;
        tvHost.name = "Jobs.TVHost";
        tree->m_layers = {{"BABY", {baby}}, {"CHILD", {tvHost}}};
        JobTreeData::SetInstance(std::move(tree));
    }
    void TearDown() override {
        FlowFixture::TearDown();
        // The tree is a global instance and would otherwise still be there for the next test.
        JobTreeData::SetInstance(nullptr);
    }

    // Steps until `done` holds, at most `seconds`; answers whether it did.
    template <typename Done>
    bool StepUntil(Done done, double seconds) {
        // The condition is tested before each frame, so one that already holds costs no step, and
        // it is asked once more after the last frame.
        for (double waited = 0.0; waited < seconds && !done(); waited += TestSupport::TestWorld::kFrameTime) Step();
        return done();
    }

    // The managers with the game's canvas, as the main scene has them.
    void LoadManagersWithCanvas() {
        std::string managers = GameTestSupport::ManagersJson();
        const std::string gameManager = R"({"type": "GameManager", )";
        const std::size_t at = managers.find(gameManager);
        // The canvas reference is spliced in as text, so this exact spelling must occur in the
        // JSON. A failed assertion here leaves only this helper, not the calling test.
        ASSERT_NE(at, std::string::npos) << "the managers' content changed: update this test";
        managers.insert(at + gameManager.size(), R"("m_canvas": {"ref": 90, "component": "Canvas"}, )");
        const std::string children = R"("children": [)";
        // This search runs after the first insertion, so its position already allows for the added
        // text. The new child goes in front and ends with a comma, and its id 90 must match the
        // reference above.
        managers.insert(managers.find(children) + children.size(),
                        R"({"id": 90, "name": "GameCanvas", "components": [{"type": "Canvas"},
                             {"type": "CanvasScaler", "m_referenceResolution": [1080, 1920]}]},)");
        ASSERT_NE(LoadSceneJson(managers, "Main"), nullptr);
    }

    static ZBUserInterface::Screen* Top() { return ZBUserInterface::ScreenManager::Instance()->GetCurrentScreen(); }
    template <typename T>
    static bool TopIs() {
        // A null top screen also gives false, because dynamic_cast of a null pointer yields null.
        return dynamic_cast<T*>(Top()) != nullptr;
    }

    void Touch(Engine::PointerScript script) { Engine::InputSystem::Of(GetWorld()).Play(std::move(script)); }

    // What the runner does at the finish: show the screen, then complete the stage.
    static void ReachFinish() {
        GameManager::Instance()->ShowStageCompleteUI();
        GameManager::Instance()->StageComplete();
    }

    // Looks at direct children only, hidden ones included. Several screens have a NextButton or a
    // MoralityBar, so a search by name through the whole world could find the wrong one.
    Engine::GameObject* Child(Engine::GameObject& root, const std::string& name) {
        for (Engine::Transform* child : root.GetTransform().Children()) {
            if (child->GetGameObject().Name() == name) return &child->GetGameObject();
        }
        return nullptr;
    }
};

TEST_F(ScreenFlowTest, AStageGoesFromTheStartScreenThroughTheRunToTheNextStage) {
    LoadManagersWithCanvas();
    ASSERT_TRUE(TopIs<StartScreen>());
    StepUntilGenerated();
    ASSERT_EQ(m_levelsGenerated, 1);
    ASSERT_NE(LoadSceneJson(kFinishScene, "Finish"), nullptr);
    EXPECT_EQ(Find("LevelNumber")->GetComponent<Engine::Text>()->GetText(), "Level 1");

    // A release alone starts nothing; the press starts the run before the finger lifts.
    Touch(Engine::PointerScript().Release(0.0, kScreenCentre));
    Step(2);
    EXPECT_TRUE(TopIs<StartScreen>());
    EXPECT_FALSE(GameManager::Instance()->GameRunning());
    // The release is half a second away and only two frames follow, so a run that has started by
    // then was started by the press.
    Touch(Engine::PointerScript().Press(0.0, kScreenCentre).Release(0.5, kScreenCentre));
    Step(2);
    EXPECT_TRUE(GameManager::Instance()->GameRunning());
    EXPECT_TRUE(TopIs<GameScreen>());
    EXPECT_TRUE(Engine::InputSystem::Of(GetWorld()).IsScriptPlaying()) << "the finger is still down";

    // The runner reaches the finish: its next job (morality 0: the neutral link) shows.
    ASSERT_TRUE(StepUntil([] { return TopIs<LevelCompleteScreen>(); }, 5.0));
    // Progress has already moved on to stage 1 while the screen still shows the result of stage 0.
    EXPECT_EQ(GameProgressManager::CurrentStage(), 1);
    Engine::GameObject& levelComplete = Top()->GetGameObject();
    Step();
    EXPECT_EQ(Find("JobResult")->GetComponent<Engine::Text>()->GetText(), "TV Host");
    Engine::GameObject* next = Child(levelComplete, "NextButton");
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->ActiveSelf());
    EXPECT_FALSE(Child(levelComplete, "JobTitle")->ActiveSelf());
    EXPECT_TRUE(Child(levelComplete, "MoralityBar")->ActiveSelf());

    // Once the bar has replayed, the runner reveals the job: the title at once, the
    // button 1.5 s later.
    ASSERT_TRUE(StepUntil([&] { return Child(levelComplete, "JobTitle")->ActiveSelf(); }, 6.0));
    // The two waits enclose the delay: at 1.4 s the button is still hidden, at 1.6 s it has
    // appeared.
    StepSeconds(1.4);
    EXPECT_FALSE(next->ActiveSelf());
    StepSeconds(0.2);
    ASSERT_TRUE(next->ActiveSelf());

    next->GetComponent<Engine::Button>()->Click();
    EXPECT_TRUE(TopIs<StartScreen>());
    StepUntilGenerated();
    EXPECT_EQ(m_levelsGenerated, 2);
    // A count of one shows that the earlier screens were replaced and not left lying under the
    // start screen.
    EXPECT_EQ(ZBUserInterface::ScreenManager::Instance()->GetScreenStackCount(), 1u);
}

TEST_F(ScreenFlowTest, AfterTheLastStageTheLifeCycleScreenLeadsIntoTheNextLife) {
    // Saved progress is written before the managers load, so that they come up in the last of the
    // five stages.
    ZBCore::Zemble::SetInt(std::string(BucketGameplaySubmodule::PROGRESS_MANAGER_STAGE), 4);
    // The life just lived lacks its last job: the fifth label stays as it is.
    ZBCore::Zemble::SetList<std::string>(std::string(BucketGameplay::TEMP_JOB_HISTORY),
                                         {"Jobs.Baby", "Jobs.Artist", "Jobs.TVHost", "Jobs.FireFighter"});
    LoadManagersWithCanvas();
    StepUntilGenerated();
    ASSERT_TRUE(TopIs<StartScreen>());
    EXPECT_FALSE(Child(Top()->GetGameObject(), "MoralityBar")->ActiveSelf()) << "the pensioner has no bar";

    GameManager::Instance()->StartGame();
    ASSERT_TRUE(TopIs<GameScreen>());
    int barsFinished = 0;
    // The handler refers to a local counter, so it is removed at the end of the test, with this as
    // its key, before the counter goes out of scope.
    GameplayEvents::MoralityBarAnimFinishedEvent.Add(this, [&barsFinished] { ++barsFinished; });
    ReachFinish();
    // Completing stage 4, the last index, wraps the stage back to 0.
    ASSERT_EQ(GameProgressManager::CurrentStage(), 0);
    ASSERT_TRUE(TopIs<LevelCompleteScreen>());
    Engine::GameObject& levelComplete = Top()->GetGameObject();
    Step();
    EXPECT_EQ(barsFinished, 1) << "no bar to replay: finished at once";
    EXPECT_FALSE(Child(levelComplete, "MoralityBar")->ActiveSelf());

    GameplayEvents::SendShowNewJobEvent();
    // Longer than the 1.5 s after which an ordinary stage shows its button, so a late reveal would
    // be caught too.
    StepSeconds(2.0);
    EXPECT_FALSE(Child(levelComplete, "NextButton")->ActiveSelf());
    EXPECT_FALSE(Child(levelComplete, "JobTitle")->ActiveSelf());

    // The heaven or hell animation ends.
    GameplayEvents::SendLifeCycleSequenceFinishedEvent();
    ASSERT_TRUE(TopIs<LifeCycleScreen>());
    // Clearing the log here limits the error check below to what the life-cycle screen reports in
    // its first frame.
    m_log.Clear();
    Step();
    auto* lifeCycle = dynamic_cast<LifeCycleScreen*>(Top());
    ASSERT_NE(lifeCycle->LifeCycleObject(), nullptr);
    // The labels follow the order of the job history: entry 1 is Artist, entry 3 is FireFighter,
    // and there is no entry 4 for the pensioner.
    EXPECT_EQ(Find("LabelChild")->GetComponent<Engine::Text>()->GetText(), "Artist");
    EXPECT_EQ(Find("LabelAdult")->GetComponent<Engine::Text>()->GetText(), "Fire Fighter");
    EXPECT_EQ(Find("LabelPensioner")->GetComponent<Engine::Text>()->GetText(), "");
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, "Model not found - Cannot set life cycle model text"));
    // Without a job (or a job model) a stage shows the placeholder model.
    EXPECT_NE(Child(*Find("StagePensioner"), "PlaceholderModel"), nullptr);

    // A Ref turns false once its object is destroyed, so it can still be asked after the screen
    // has gone; a plain pointer would dangle.
    Engine::Ref<Engine::GameObject> display = lifeCycle->LifeCycleObject();
    Engine::GameObject* next = Child(Top()->GetGameObject(), "NextButton");
    ASSERT_NE(next, nullptr);
    next->GetComponent<Engine::Button>()->Click();
    EXPECT_TRUE(TopIs<StartScreen>());
    Step();
    EXPECT_FALSE(display) << "the life-cycle display goes with the screen";
    StepUntilGenerated();
    // The next life begins with the level raised to 1, while the stage started over at 0.
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 1);
    GameplayEvents::MoralityBarAnimFinishedEvent.RemoveAll(this);
}

}  // namespace
