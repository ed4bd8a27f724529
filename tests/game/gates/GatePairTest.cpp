/*
 * Sets up the authored gate pair with questions, lets a runner pass through it, and checks
 * answers, colours, morality and events. Questions come from a static catalogue, a group's Setup
 * hands the two answers to its gates and queues the question with QuestionsManager, and touching a
 * gate changes the runner's morality before the gate event is raised. Setup therefore has to come
 * before the run. The last test loads whole chunks instead and leaves the setup of the groups to
 * the loading itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/Tags.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/FlowRegistration.h"
#include "game/gates/GateController.h"
#include "game/gates/GateGroupController.h"
#include "game/gates/GateRegistration.h"
#include "game/questions/Questions.h"
#include "game/questions/QuestionsManager.h"
#include "game/questions/QuestionsRegistration.h"
#include "game/scenes/SceneRegistration.h"
#include "tests/game/runner/RunnerFixture.h"
#include "tests/game/support/GameServices.h"
#include "tests/support/TempDir.h"

namespace {

using ZBGameplay::GameplayEvents;
using ZBGameplay::GateController;
using ZBGameplay::GateGroupController;
using ZBGameplay::QuestionData;
using ZBGameplay::Questions;
using ZBGameplay::QuestionsManager;

// The two weights differ, so a weight alone tells which answer a gate has received.
constexpr float kGoodWeight = 0.6f;
constexpr float kBadWeight = 0.9f;

// Reads the authored file from the source tree, so the tests exercise the real template and not a
// copy. A file that cannot be opened yields an empty string.
std::string ReadSource(const char* relative) {
    std::ifstream file(TestSupport::SourceDir() / relative);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

QuestionData Row(std::string question) {
    QuestionData row;
    row.question = std::move(question);
    row.goodAnswer = "Share it";
    row.goodIconName = "Heart";
    row.goodWeight = kGoodWeight;
    row.badAnswer = "Keep it";
    row.badIconName = "Skull";
    row.badWeight = kBadWeight;
    row.baby = true;
    return row;
}

// The authored gate pair in front of a runner on a straight path.
class GatePairTest : public GameTestSupport::GameServices, public RunnerTest::RunnerFixture {
protected:
    // The types must be registered and the resources written before any test loads a scene that
    // uses them. The bases are constructed first, so WriteResource is already usable here.
    GatePairTest() {
        ZBGameplay::RegisterQuestionsTypes();
        ZBGameplay::RegisterGateTypes();
        WriteResource("QuestionSprites/Heart", "png", ".png");
        WriteResource("QuestionSprites/Skull", "png", ".png");
        WriteResource("Prefabs/Gates/GatePair", ReadSource("content/resources/Prefabs/Gates/GatePair.json"));
        WriteResource("Animations/Gates/Gate", ReadSource("content/resources/Animations/Gates/Gate.json"));
        auto catalogue = std::make_shared<Questions>();
        catalogue->hiddenQuestionData = {Row("Found a coin?"), Row("A friend falls?"), Row("Homework?")};
        // Run after the rows are filled in and before the catalogue is installed; the other tests
        // that build one keep the same order.
        catalogue->SetupData();
        Questions::SetInstance(std::move(catalogue));
        GameplayEvents::MoralityChangedEvent.Add(this, &GatePairTest::OnMoralityChanged);
        GameplayEvents::GateReachedEvent.Add(this, &GatePairTest::OnGateReached);
    }
    // The events and the catalogue are static and outlive the fixture. Each Remove names the same
    // object and method as its Add in the constructor.
    ~GatePairTest() override {
        GameplayEvents::MoralityChangedEvent.Remove(this, &GatePairTest::OnMoralityChanged);
        GameplayEvents::GateReachedEvent.Remove(this, &GatePairTest::OnGateReached);
        Questions::SetInstance(nullptr);
    }

    // A gate pair named `name`, its centre at (x, 0, z), not set up yet.
    GateGroupController& PlacePair(const std::string& name, float x, float z) {
        // Placed through scene JSON so that the template is instantiated by the normal loader. For
        // "Pair" at 0 and 10 the position reads [0.000000, 0, 10.000000]. The name is inserted
        // unescaped and must not contain quotes.
        const std::string scene = R"({"objects": [{"template": "Prefabs/Gates/GatePair", "name": ")" + name +
                                  R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) + "]}]}";
        EXPECT_NE(LoadSceneJson(scene, name), nullptr);
        GateGroupController* group = Find(name)->GetComponent<GateGroupController>();
        EXPECT_NE(group, nullptr);
        return *group;
    }

    // Looks at direct children only. When nothing matches, the failure is recorded and the gate's
    // own object is returned, because a reference has to refer to something.
    static Engine::GameObject& Child(const GateController& gate, const char* name) {
        for (Engine::Transform* child : gate.GetTransform().Children()) {
            if (child->GetGameObject().Name() == name) return child->GetGameObject();
        }
        ADD_FAILURE() << "no child " << name;
        return gate.GetGameObject();
    }
    static std::string AnswerText(const GateController& gate) {
        const Engine::GameObject& answer = Child(gate, "Answer");
        return answer.GetComponentInChildren<Engine::Text>(true)->GetText();
    }

    // The two handlers fill separate lists: one takes the value passed with the event, the other
    // reads the runner's morality when the gate is reached. Equal lists mean that the morality had
    // already changed by then. OnGateReached needs a spawned runner.
    void OnMoralityChanged(float /*increment*/, float finalMorality) { m_moralityEvents.push_back(finalMorality); }
    void OnGateReached() { m_moralityAtGate.push_back(Runner().morality()); }

    Engine::Color PanelColor(const GateController& gate) {
        Engine::MeshRenderer* panel = Child(gate, "Panel").GetComponent<Engine::MeshRenderer>();
        EXPECT_NE(panel, nullptr);
        // EXPECT_NE does not end the function, so the null case returns black instead of
        // dereferencing the pointer.
        return panel ? panel->DrawnMaterial(0).GetColor() : Engine::Color(0.0f);
    }

    std::vector<float> m_moralityEvents;
    std::vector<float> m_moralityAtGate;
};

// Checks the pair as loaded, before any Setup: tag, layer, hidden effect, and no gate triggered.
TEST_F(GatePairTest, TheTemplateIsAGreenAndARedTriggerGateOnTheGateLayer) {
    GateGroupController& group = PlacePair("Pair", 0.0f, 10.0f);
    ASSERT_NE(group.leftGate(), nullptr);
    ASSERT_NE(group.rightGate(), nullptr);
    for (const GateController* gate : {group.leftGate(), group.rightGate()}) {
        SCOPED_TRACE(gate->Name());
        EXPECT_TRUE(gate->CompareTag(ZBGameplay::Tags::GATE));
        EXPECT_EQ(Engine::LayerMask::LayerToName(gate->GetGameObject().Layer()), "Gate");
        EXPECT_FALSE(Child(*gate, "Vfx").ActiveSelf());
        EXPECT_FALSE(gate->triggered()) << "not set up: no group yet";
    }
    EXPECT_EQ(m_log.Count(Engine::LogLevel::Error), 0u) << "the template loads cleanly";
}

TEST_F(GatePairTest, TheAnswersLandOnTheGatesInTheSeededOrder) {
    // One candidate: the question pick draws the same way whatever was used before.
    auto catalogue = std::make_shared<Questions>();
    catalogue->hiddenQuestionData = {Row("Found a coin?")};
    catalogue->SetupData();
    Questions::SetInstance(std::move(catalogue));
    GateGroupController& group = PlacePair("Pair", 0.0f, 10.0f);
    constexpr int kSetups = 200;
    // Which gate got the bad answer, per seed; a second round with the same seeds must agree.
    auto round = [&] {
        std::vector<bool> leftIsHell;
        for (int seed = 1; seed <= kSetups; ++seed) {
            // Seeding before every setup makes each draw depend on its seed alone and not on how
            // many draws came before. This is what allows the second round to be compared with the
            // first.
            GetWorld().Random().SetSeed(static_cast<std::uint64_t>(seed));
            // Each Setup adds to the same queue, which is not emptied between seeds, so the growth
            // by one is checked and not the total.
            const std::size_t queued = QuestionsManager::Instance()->LevelQuestions().size();
            group.Setup();
            const bool left = group.leftGate()->isHellGate();
            EXPECT_NE(left, group.rightGate()->isHellGate()) << "seed " << seed;
            const GateController& hell = left ? *group.leftGate() : *group.rightGate();
            const GateController& good = left ? *group.rightGate() : *group.leftGate();
            EXPECT_EQ(AnswerText(hell), "Keep it");
            EXPECT_FLOAT_EQ(hell.weight(), kBadWeight);
            EXPECT_EQ(AnswerText(good), "Share it");
            EXPECT_FLOAT_EQ(good.weight(), kGoodWeight);
            EXPECT_EQ(hell.group(), &group);
            EXPECT_EQ(good.group(), &group);
            // Each gate wears its side's colour, wherever the draw put it.
            const Engine::Color hellPanel = PanelColor(hell);
            const Engine::Color goodPanel = PanelColor(good);
            // The margin of 0.3 between the channels asks for a clearly red or green panel without
            // fixing the exact shade.
            EXPECT_GT(hellPanel.r, hellPanel.g + 0.3f) << "seed " << seed;
            EXPECT_GT(goodPanel.g, goodPanel.r + 0.3f) << "seed " << seed;
            EXPECT_EQ(QuestionsManager::Instance()->LevelQuestions().size(), queued + 1) << "the question is queued";
            leftIsHell.push_back(left);
        }
        return leftIsHell;
    };
    const std::vector<bool> first = round();
    EXPECT_EQ(round(), first) << "the same seed puts the answers on the same sides";
    const long hellOnTheLeft = std::count(first.begin(), first.end(), true);
    // With 200 setups the bounds are 70 and 130, so the bad answer must land on the left between
    // 71 and 129 times. An even draw would give about 100, and because the seeds are fixed the
    // count does not vary between runs.
    EXPECT_GT(hellOnTheLeft, kSetups * 35 / 100);
    EXPECT_LT(hellOnTheLeft, kSetups * 65 / 100);
}

TEST_F(GatePairTest, EnteringAGateAppliesItsWeightOnceThenRaisesGateReached) {
    // Pair centred on the path: the runner's sphere touches both gates' triggers.
    // Then a second pair with only its left gate on the path.
    GateGroupController& both = PlacePair("Both", 0.0f, 3.0f);
    // Moved 2.2 to the right, which brings the left gate onto the runner's path and keeps the
    // right one clear of it.
    GateGroupController& single = PlacePair("Single", 2.2f, 8.0f);
    SpawnRunner();
    both.Setup();
    single.Setup();
    StartRun();
    // Stops as soon as the second pair is triggered. The limit of 120 frames ends the loop if the
    // runner never gets there, and the assertions below then fail.
    for (int frame = 0; frame < 120 && !single.triggered(); ++frame) Step(1);
    ASSERT_TRUE(both.triggered());
    ASSERT_TRUE(single.triggered());

    // The configured multiplier is 1: a third of the weight, negated for the hell gate.
    auto change = [](const GateController& gate) {
        // For the good gate 0.6 / 3 = 0.2 is added, for the hell gate 0.9 / 3 = 0.3 is taken away.
        // After the first pair the morality is therefore either 0.2 or -0.3.
        return (gate.isHellGate() ? -gate.weight() : gate.weight()) / 3.0f;
    };
    // The first pair counted one gate; which one depends on the contact order, so accept either.
    const float afterBoth = m_moralityAtGate.empty() ? 0.0f : m_moralityAtGate[0];
    EXPECT_TRUE(std::abs(afterBoth - change(*both.leftGate())) < 1e-5f ||
                std::abs(afterBoth - change(*both.rightGate())) < 1e-5f)
        << afterBoth;
    const GateController& passed = *single.leftGate();
    ASSERT_EQ(m_moralityAtGate.size(), 2u) << "one GateReachedEvent per group";
    // Changes add up: if both gates passed were hell gates, the result would be -0.3 - 0.3 = -0.6.
    EXPECT_NEAR(m_moralityAtGate[1], afterBoth + change(passed), 1e-5f);
    EXPECT_EQ(m_moralityEvents.size(), 2u) << "one morality change per group";
    EXPECT_EQ(m_moralityEvents, m_moralityAtGate) << "GateReachedEvent comes after the morality change";

    // The opened gate: panel and answer gone, the effect shown; the other gate keeps its panel.
    EXPECT_FALSE(Child(passed, "Panel").ActiveSelf());
    EXPECT_FALSE(Child(passed, "Answer").ActiveSelf());
    EXPECT_TRUE(Child(passed, "Vfx").ActiveSelf());
    EXPECT_TRUE(Child(*single.rightGate(), "Panel").ActiveSelf());

    // Running on past the pairs changes nothing further, and both gates of a passed pair shrink away.
    Step(30);
    EXPECT_EQ(m_moralityAtGate.size(), 2u);
    for (const GateController* gate : {single.leftGate(), single.rightGate()}) {
        EXPECT_NEAR(gate->GetTransform().LocalScale().x, 0.0f, 1e-3f) << gate->Name() << " disappeared";
    }
    // The runner touched both triggers of the first pair, and opening a second gate of a triggered
    // group logs this error. Its absence shows that the second contact did not get as far as
    // opening the gate.
    EXPECT_FALSE(m_log.Contains(Engine::LogLevel::Error, "Group already triggered"));
}

TEST_F(GatePairTest, OpeningASecondGateOfATriggeredGroupIsLogged) {
    GateGroupController& group = PlacePair("Pair", 0.0f, 10.0f);
    group.Setup();
    // Open is called directly, without a runner or a contact, so that the second call really
    // reaches the group. The first call triggers the group and stays silent; only the second is
    // logged.
    group.leftGate()->Open();
    EXPECT_TRUE(group.triggered());
    EXPECT_TRUE(group.rightGate()->triggered()) << "a gate is triggered when its group is";
    EXPECT_FALSE(m_log.Contains(Engine::LogLevel::Error, "Group already triggered"));
    group.rightGate()->Open();
    EXPECT_TRUE(group.triggered());
    EXPECT_TRUE(m_log.Contains(Engine::LogLevel::Error, "Group already triggered"));
}

TEST_F(GatePairTest, AGroupWithoutAQuestionLeavesItsGatesUnset) {
    // Replaces the fixture's three rows with an empty catalogue, so Setup finds nothing to hand
    // out.
    Questions::SetInstance(std::make_shared<Questions>());  // nothing for any stage
    GateGroupController& group = PlacePair("Pair", 0.0f, 10.0f);
    group.Setup();
    // A null group marks a gate that was never set up; nothing is queued either, and the error is
    // the only trace.
    EXPECT_EQ(group.leftGate()->group(), nullptr);
    EXPECT_TRUE(QuestionsManager::Instance()->LevelQuestions().empty());
    EXPECT_TRUE(m_log.Contains(Engine::LogLevel::Error, "no question"));
}

TEST_F(GatePairTest, ChunksSetUpTheirGroupsInPathOrderAndQueueTheirQuestions) {
    // The scene below names flow and scene components by type, so these must be registered before
    // it is loaded, in addition to the gate types from the constructor.
    ZBGameplay::RegisterFlowTypes();
    ZBGameplay::RegisterSceneTypes();
    auto catalogue = std::make_shared<Questions>();
    for (const char* text : {"Found a coin?", "A friend falls?", "Homework?", "Last cookie?"}) {
        QuestionData row = Row(text);
        // Ties the answer to its question, so the text on a gate shows which question the group
        // received, such as "Homework? yes". Four rows for three chunks leave enough to avoid a
        // repeat.
        row.goodAnswer = std::string(text) + " yes";
        catalogue->hiddenQuestionData.push_back(row);
    }
    catalogue->SetupData();
    Questions::SetInstance(std::move(catalogue));
    // Three chunks, each with a path and a gate pair somewhere below it; the first pair
    // of a chunk is the one that counts.
    std::string chunks;
    for (int k = 0; k < 3; ++k) {
        // Gives the ids 10, 20 and 30, clear of the 1 and 2 used for the two outer objects. Each
        // ProjectSceneRoot refers to its own object's id to find the PathSpline beside it.
        const int id = 10 + 10 * k;
        if (k > 0) chunks += ", ";
        chunks += R"({"id": )" + std::to_string(id) + R"(, "name": "Chunk)" + std::to_string(k) +
                  R"(", "components": [{"type": "PathSpline", "m_controlPoints": [{"m_position": [0, 0, 0]},
                   {"m_position": [0, 0, 20]}]}, {"type": "ProjectSceneRoot", "m_spline": {"ref": )" +
                  std::to_string(id) + R"(, "component": "PathSpline"}}], "children": [{"name": "Props", "children": [
                   {"template": "Prefabs/Gates/GatePair", "name": "Pair)" +
                  std::to_string(k) + R"("}]}]})";
    }
    const std::string scene = R"({"objects": [
        {"id": 1, "name": "LevelManager", "components": [{"type": "LevelManager"}]},
        {"id": 2, "name": "PathChunks", "components": [{"type": "PathChunksRoot"}], "children": [)" +
                              chunks + "]}]}";
    // Setup is not called anywhere in this test: loading the scene has to set up the groups and
    // queue the questions.
    ASSERT_NE(LoadSceneJson(scene, "Stage"), nullptr);

    const std::vector<QuestionData>& queued = QuestionsManager::Instance()->LevelQuestions();
    ASSERT_EQ(queued.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        Engine::GameObject* pair = Find("Pair" + std::to_string(k));
        ASSERT_NE(pair, nullptr);
        const GateGroupController* group = pair->GetComponent<GateGroupController>();
        ASSERT_TRUE(group && group->leftGate() && group->rightGate());
        // The draw may put the good answer on either side, so the gate is chosen by isHellGate and
        // not by position.
        const GateController& good = group->leftGate()->isHellGate() ? *group->rightGate() : *group->leftGate();
        // Entry k of the queue must be the question shown in chunk k. This ties the order of the
        // queue to the order of the path, which a check of the count alone would miss.
        EXPECT_EQ(AnswerText(good), queued[static_cast<std::size_t>(k)].question + " yes");
    }
    // The three comparisons cover every pair among the three entries, including the first and the
    // last, which are not neighbours.
    EXPECT_NE(queued[0].question, queued[1].question) << "no question twice in a level while others remain";
    EXPECT_NE(queued[1].question, queued[2].question);
    EXPECT_NE(queued[0].question, queued[2].question);
}

}  // namespace
