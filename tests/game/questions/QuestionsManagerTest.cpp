/*
 * Checks how QuestionsManager draws questions for a stage type without repeating them in a level,
 * and how it steps through the level's questions as gates are passed. The fixture installs a small
 * catalogue and listens to NewQuestionEvent, so the texts sent for display can be compared in
 * order. Tests drive the manager by direct calls and by sending gameplay events, then read its
 * used questions, level questions and index. The last test covers the set-up check of
 * QuestionTrigger, which reports its faults to the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/events/GameplayEvents.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/ProgressRegistration.h"
#include "game/questions/QuestionTrigger.h"
#include "game/questions/Questions.h"
#include "game/questions/QuestionsManager.h"
#include "game/questions/QuestionsRegistration.h"
#include "tests/game/support/GameServices.h"
#include "tests/support/WorldFixture.h"

namespace {

using ZBGameplay::GameplayEvents;
using ZBGameplay::QuestionData;
using ZBGameplay::Questions;
using ZBGameplay::QuestionsManager;
using ZBGameplay::StageType;

// Both icon names are filled in because the catalogue leaves out rows that lack one. The baby and
// adult flags keep their defaults, and a draw for ADULT is expected to find nothing.
QuestionData Row(std::string question, bool child, bool teen) {
    QuestionData row;
    row.question = std::move(question);
    row.goodIconName = "Heart";
    row.badIconName = "Skull";
    row.child = child;
    row.teen = teen;
    return row;
}

class QuestionsManagerTest : public GameTestSupport::GameServices, public TestSupport::WorldFixture {
protected:
    QuestionsManagerTest() : WorldFixture(7) {
        ZBGameplay::RegisterQuestionsTypes();
        ZBGameplay::RegisterProgressTypes();
        // The two icons named by Row() have to exist as resources, or resolving them would log
        // errors.
        WriteResource("QuestionSprites/Heart", "png", ".png");
        WriteResource("QuestionSprites/Skull", "png", ".png");
        // One teen question, three child questions.
        auto catalogue = std::make_shared<Questions>();
        // The split matters to the tests: a single teen question gives a draw without choice,
        // three child questions give one that can avoid repeats, and no row serves the adult
        // stage.
        catalogue->hiddenQuestionData = {Row("Teen only", false, true), Row("Child A", true, false),
                                         Row("Child B", true, false), Row("Child C", true, false)};
        Questions::SetInstance(std::move(catalogue));
        // The event is shared by the whole program and outlives the fixture. The destructor has to
        // remove the handler, or a later event would call into a destroyed object.
        GameplayEvents::NewQuestionEvent.Add(this, &QuestionsManagerTest::OnNewQuestion);
    }
    ~QuestionsManagerTest() override {
        GameplayEvents::NewQuestionEvent.Remove(this, &QuestionsManagerTest::OnNewQuestion);
        Questions::SetInstance(nullptr);
    }

    // Empty texts are recorded as well, since they are how the question box gets cleared.
    void OnNewQuestion(const std::string& text) { m_shown.push_back(text); }
    QuestionsManager& Manager() { return *QuestionsManager::Instance(); }

    std::vector<std::string> m_shown;
};

// With one candidate there is nothing to alternate with, so repeats are allowed. The draw must not
// be recorded as used either, which the empty list after five draws confirms.
TEST_F(QuestionsManagerTest, ASingleCandidateIsAlwaysGivenAndNeverUsedUp) {
    for (int i = 0; i < 5; ++i) {
        const std::optional<QuestionData> question = Manager().GetRandomQuestion(StageType::TEEN);
        ASSERT_TRUE(question);
        EXPECT_EQ(question->question, "Teen only");
    }
    EXPECT_TRUE(Manager().UsedQuestions().empty());

    Engine::LogCapture log;
    // No candidate gives an empty optional and a logged error. Callers have to check the result
    // before using it. The message shows the stage type as its number, 8 for ADULT.
    EXPECT_FALSE(Manager().GetRandomQuestion(StageType::ADULT));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no question for stage type 8"));
}

TEST_F(QuestionsManagerTest, QuestionsAreNotRepeatedInALevelUntilAllAreUsed) {
    // Three candidates, two gate groups: two different questions.
    std::set<std::string> level;
    // Draws into a set, so a repeated question would leave fewer than three entries and fail the
    // comparison below.
    for (int group = 0; group < 3; ++group) level.insert(Manager().GetRandomQuestion(StageType::CHILD)->question);
    EXPECT_EQ(level, (std::set<std::string>{"Child A", "Child B", "Child C"}));

    // All used: a used one comes back (after the bounded draws) and is recorded again.
    const std::optional<QuestionData> again = Manager().GetRandomQuestion(StageType::CHILD);
    ASSERT_TRUE(again);
    EXPECT_TRUE(level.contains(again->question));
    // The list now holds the three first draws and the repeated one, 3 + 1 = 4; a question drawn
    // again is appended and not merged.
    EXPECT_EQ(Manager().UsedQuestions().size(), 4u);

    // The last stage of the level is complete (the stage counter is back at 0): a fresh start.
    GameplayEvents::SendStageCompleteEvent();
    EXPECT_TRUE(Manager().UsedQuestions().empty());
}

TEST_F(QuestionsManagerTest, UsedQuestionsSpanTheStagesOfALevel) {
    // A non-zero stage puts the run in the middle of a level. With the counter at 0 the
    // stage-complete event would clear the used questions too, as the previous test shows.
    ZBGameplay::GameProgressManager::Instance()->OverrideStage(2);
    Manager().GetRandomQuestion(StageType::CHILD);
    // Gives the level list an entry, so that finding it empty after the event proves it was
    // cleared.
    Manager().AddNewQuestion(Row("Child A", true, false));
    GameplayEvents::SendStageCompleteEvent();
    // Stage completion empties the list of gate questions and resets the index, while the record
    // of used questions survives until the level ends.
    EXPECT_EQ(Manager().UsedQuestions().size(), 1u);
    EXPECT_TRUE(Manager().LevelQuestions().empty());
    EXPECT_EQ(Manager().QuestionIdx(), 0);
}

// Triggers show the current question without moving on; a gate moves on and clears the box. The
// expected list traces that: First, First, empty at the gate, Second, empty at the gate, and empty
// again because no question is left.
TEST_F(QuestionsManagerTest, TriggersShowTheNextGatesQuestionAndGatesMoveOn) {
    for (const char* text : {"First", "Second"}) Manager().AddNewQuestion(Row(text, true, false));

    Manager().TryShowNewQuestion();
    Manager().TryShowNewQuestion();  // a second trigger before the gate shows the same
    GameplayEvents::SendGateReachedEvent();
    // The gate alone has moved the manager to the second question; nothing is displayed until the
    // next trigger.
    EXPECT_EQ(Manager().currentQuestion(), "Second");
    Manager().TryShowNewQuestion();
    GameplayEvents::SendGateReachedEvent();
    EXPECT_EQ(Manager().currentQuestion(), "");
    Manager().TryShowNewQuestion();  // past the last gate: the box stays clear
    EXPECT_EQ(m_shown, (std::vector<std::string>{"First", "First", "", "Second", "", ""}));

    GameplayEvents::SendStageCompleteEvent();
    EXPECT_TRUE(Manager().LevelQuestions().empty());
    EXPECT_EQ(Manager().QuestionIdx(), 0);
}

TEST_F(QuestionsManagerTest, ADestroyedManagerHearsNoMoreGates) {
    Manager().AddNewQuestion(Row("First", true, false));
    Engine::Object::Destroy(&Manager().GetGameObject());
    // Lets the world carry out the destruction before the gate event is sent.
    Step();
    GameplayEvents::SendGateReachedEvent();
    // A manager that was still subscribed would answer the gate by clearing the box, and that
    // would show up here as an empty text.
    EXPECT_EQ(m_shown, std::vector<std::string>{});
}

// The component judges its object as it is added, so the tag and the collider have to be in place
// before AddComponent. Each of the first two objects has a single fault, so its message can be
// tied to that fault.
TEST_F(QuestionsManagerTest, AQuestionTriggerSaysWhatItsSetUpLacks) {
    Engine::LogCapture log;
    Engine::GameObject& untagged = Create("Untagged");
    untagged.AddComponent<Engine::BoxCollider>().SetIsTrigger(true);
    EXPECT_FALSE(untagged.AddComponent<ZBGameplay::QuestionTrigger>().IsSetUp());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "\"Untagged\" is not tagged \"ShowQuestion\""));

    Engine::GameObject& solid = Create("Solid");
    solid.SetTag("ShowQuestion");
    // The collider is left as it is created, which is not a trigger; having a collider is not
    // enough.
    solid.AddComponent<Engine::BoxCollider>();
    EXPECT_FALSE(solid.AddComponent<ZBGameplay::QuestionTrigger>().IsSetUp());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "\"Solid\" has no trigger collider"));

    // Drops the two expected errors, so the final count speaks for the correct object alone.
    log.Clear();
    Engine::GameObject& good = Create("Good");
    good.SetTag("ShowQuestion");
    good.AddComponent<Engine::BoxCollider>().SetIsTrigger(true);
    EXPECT_TRUE(good.AddComponent<ZBGameplay::QuestionTrigger>().IsSetUp());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
