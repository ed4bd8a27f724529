/*
 * Checks the Questions catalogue: which rows it keeps, how their icons are resolved, which stage
 * gets which question, and how the shared instance loads itself. Small catalogues are built by
 * SetCollection, which keeps the full input in hiddenQuestionData and the usable rows in
 * questionData. Other tests write an asset and let Questions::Instance() load it on first use, so
 * the files must exist before that call. The last two tests run against the game's own content
 * directory instead of temporary resources.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/questions/QuestionTrigger.h"
#include "game/questions/Questions.h"
#include "game/questions/QuestionsRegistration.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using ZBGameplay::QuestionData;
using ZBGameplay::Questions;
using ZBGameplay::StageType;

// The defaults name the two icons that the fixture writes, so a row fails on its icons only when a
// test passes other names.
QuestionData Row(std::string question, bool baby, bool child, bool teen, bool adult, std::string goodIcon = "Heart",
                 std::string badIcon = "Skull") {
    QuestionData row;
    row.question = std::move(question);
    row.goodAnswer = "good";
    row.goodIconName = std::move(goodIcon);
    row.goodWeight = 1.0f;
    row.badAnswer = "bad";
    row.badIconName = std::move(badIcon);
    row.badWeight = 1.0f;
    row.baby = baby;
    row.child = child;
    row.teen = teen;
    row.adult = adult;
    return row;
}

std::vector<std::string> Texts(const std::vector<QuestionData>& rows) {
    std::vector<std::string> texts;
    for (const QuestionData& row : rows) texts.push_back(row.question);
    return texts;
}

// The shared instance is cleared before and after each test. Without that, Instance() could return
// a catalogue left by another test instead of loading the one just written.
class QuestionsTest : public TestSupport::WorldFixture {
protected:
    QuestionsTest() {
        ZBGameplay::RegisterQuestionsTypes();
        Questions::SetInstance(nullptr);
        WriteResource("QuestionSprites/Heart", "png", ".png");
        WriteResource("QuestionSprites/Skull", "png", ".png");
    }
    ~QuestionsTest() override { Questions::SetInstance(nullptr); }
};

// Three of the five rows are dropped: one without a question, one without a good icon name and one
// without a bad one. A name whose file does not exist is a milder fault, so that row stays and the
// error is logged.
TEST_F(QuestionsTest, UsableRowsNeedAQuestionAndBothIconNames) {
    Engine::LogCapture log;
    Questions catalogue;
    catalogue.SetCollection({Row("Kept", true, false, false, false), Row("", true, false, false, false),
                             Row("No good icon", true, false, false, false, ""),
                             Row("No bad icon", true, false, false, false, "Heart", ""),
                             Row("Missing icon", true, false, false, false, "Heart", "Ghost")});
    // The full input is kept, unusable rows included, so comparing the two sizes tells whether a
    // row was dropped.
    EXPECT_EQ(catalogue.hiddenQuestionData.size(), 5u);
    ASSERT_EQ(Texts(catalogue.questionData), (std::vector<std::string>{"Kept", "Missing icon"}));
    // The icon name is turned into a resource path below QuestionSprites, without the file
    // extension.
    EXPECT_EQ(catalogue.questionData[0].goodIconSprite, "QuestionSprites/Heart");
    EXPECT_EQ(catalogue.questionData[0].badIconSprite, "QuestionSprites/Skull");
    // A missing icon keeps its row, without the icon.
    EXPECT_EQ(catalogue.questionData[1].badIconSprite, "");
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "Couldn't find the sprite called Ghost inside the Resources folder."));
}

// Pensioners have no column of their own and get the adult questions. A row without a flag, such
// as "Nowhere", is kept in the catalogue but is not handed out for the stages tried here.
TEST_F(QuestionsTest, StageColumnsDecideWhereAQuestionIsAsked) {
    Questions catalogue;
    catalogue.SetCollection({Row("Baby", true, false, false, false), Row("Adult", false, false, false, true),
                             Row("Nowhere", false, false, false, false), Row("Kids", true, true, false, false),
                             Row("Teen", false, false, true, false)});
    struct Case {
        StageType stage;
        std::vector<std::string> questions;
    };
    for (const Case& c :
         {Case{StageType::BABY, {"Baby", "Kids"}}, Case{StageType::CHILD, {"Kids"}}, Case{StageType::TEEN, {"Teen"}},
          Case{StageType::ADULT, {"Adult"}}, Case{StageType::PENSIONER, {"Adult"}}}) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        EXPECT_EQ(Texts(catalogue.GetQuestions(c.stage)), c.questions);
    }
    // A set of stages asks for rows that have all of them.
    EXPECT_EQ(Texts(catalogue.GetQuestions(StageType::BABY | StageType::CHILD)), std::vector<std::string>{"Kids"});
}

TEST_F(QuestionsTest, TheAssetImportsTheSpreadsheetItNamesOnFirstUse) {
    std::filesystem::create_directories(ContentRoot() / "sheets");
    std::ofstream(ContentRoot() / "sheets" / "q.csv")
        << "question,goodAnswer,goodIconName,goodWeight,badAnswer,badIconName,badWeight,baby,child,teen,adult\n"
           "\"Share, or not?\",Share,Heart,1,Keep,Skull,1,TRUE,,,\n"
           "Broken,row\n";
    // The spreadsheet path is relative to the content root, where the file was written above.
    WriteResource("Questions", R"({"m_spreadsheet": "sheets/q.csv"})");
    Engine::LogCapture log;
    const Questions* catalogue = Questions::Instance();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_TRUE(catalogue->IsSetUp());
    EXPECT_EQ(Texts(catalogue->GetQuestions(StageType::BABY)), std::vector<std::string>{"Share, or not?"});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "q.csv:3"));
    // A second call returns the same object, so pointers taken from Instance() stay usable between
    // calls.
    EXPECT_EQ(Questions::Instance(), catalogue);
}

// A path that climbs out of the content root with ".." is refused with an error, but the asset
// still loads and the rows listed in it are used. This asset lies under Configs, while the
// previous test's lies at the top level; both places are found.
TEST_F(QuestionsTest, ASpreadsheetPathOutsideTheContentIsRefused) {
    WriteResource("Configs/Questions", R"({"m_spreadsheet": "../secrets.csv",
        "hiddenQuestionData": [{"question": "Listed", "goodIconName": "Heart", "badIconName": "Skull", "teen": true}]})");
    Engine::LogCapture log;
    const Questions* catalogue = Questions::Instance();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "not a path below the content root"));
    EXPECT_EQ(Texts(catalogue->GetQuestions(StageType::TEEN)), std::vector<std::string>{"Listed"});
}

// The game's own catalogue: enough questions for every stage that has gates, all icons there.
TEST(QuestionsContentTest, EveryStageHasAtLeastTwelveQuestionsWithIcons) {
    ZBGameplay::RegisterQuestionsTypes();
    // Drops a catalogue left from other tests, so the first Instance() below loads the game's own.
    Questions::SetInstance(nullptr);
    Engine::LogCapture log;
    {
        // The world lives in an inner block, while the log capture outside it also hears errors
        // raised when the world is torn down. The count is checked after the block for that
        // reason.
        TestSupport::TestWorld world(TestSupport::SourceDir() / "content", 1);
        const Questions* catalogue = Questions::Instance();
        ASSERT_NE(catalogue, nullptr);
        // Equal sizes mean that no shipped row was dropped for a missing question or icon name.
        EXPECT_EQ(catalogue->questionData.size(), catalogue->hiddenQuestionData.size());
        for (StageType stage :
             {StageType::BABY, StageType::CHILD, StageType::TEEN, StageType::ADULT, StageType::PENSIONER}) {
            SCOPED_TRACE(static_cast<int>(stage));
            const std::vector<QuestionData> questions = catalogue->GetQuestions(stage);
            EXPECT_GE(questions.size(), 12u);
            for (const QuestionData& question : questions) {
                EXPECT_FALSE(question.goodAnswer.empty()) << question.question;
                EXPECT_FALSE(question.badAnswer.empty()) << question.question;
                EXPECT_GT(question.goodWeight, 0.0f) << question.question;
                EXPECT_GT(question.badWeight, 0.0f) << "the hell gate negates it: " << question.question;
                // An icon whose file is missing leaves its row in place with an empty sprite path,
                // so the size check above cannot find it.
                EXPECT_FALSE(question.goodIconSprite.empty()) << question.question;
                EXPECT_FALSE(question.badIconSprite.empty()) << question.question;
            }
        }
        // Releases the catalogue while the world it was loaded in still exists.
        Questions::SetInstance(nullptr);
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

// Loads the shipped template instead of building the object by hand, so a lost tag or a collider
// that is no trigger in the content file would fail here. The capture is created before the world
// so that loading errors count too.
TEST(QuestionsContentTest, TheQuestionTriggerTemplateIsReadyToPlace) {
    ZBGameplay::RegisterQuestionsTypes();
    Engine::LogCapture log;
    TestSupport::TestWorld world(TestSupport::SourceDir() / "content", 1);
    Engine::GameObject* trigger =
        world.GetWorld().Instantiate(world.GetWorld().Content().LoadTemplate("Prefabs/Questions/QuestionTrigger"));
    ASSERT_NE(trigger, nullptr);
    const auto* component = trigger->GetComponent<ZBGameplay::QuestionTrigger>();
    ASSERT_NE(component, nullptr);
    EXPECT_TRUE(component->IsSetUp());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
