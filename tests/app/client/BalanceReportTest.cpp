// The balance lab's pieces: a life's record as it travels between processes, the
// report built from records, the job tree it reads and the mixed bot's chances.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/client/AutoplayStrategy.h"
#include "app/client/BalanceReport.h"
#include "app/client/LifeRecord.h"
#include "app/client/Simulation.h"
#include "tests/support/TempDir.h"

namespace {

using LifepathApp::BalanceReport;
using LifepathApp::LifeRecord;

// Baby -> (Good, Meh, Bad); each -> a pensioner; five layers as the game has.
constexpr const char* kTree = R"({"m_layers": [
  {"name": "BABY", "nodes": [{"name": "Jobs.Baby", "connections": ["Jobs.Good", "Jobs.Meh", "Jobs.Bad"]}]},
  {"name": "CHILD", "nodes": [{"name": "Jobs.Good", "connections": ["Jobs.T", "Jobs.T", "Jobs.T"]},
                              {"name": "Jobs.Meh", "connections": ["Jobs.T", "Jobs.T", "Jobs.T"]},
                              {"name": "Jobs.Bad", "connections": ["Jobs.T", "Jobs.T", "Jobs.T"]}]},
  {"name": "TEEN", "nodes": [{"name": "Jobs.T", "connections": ["Jobs.A", "Jobs.A", "Jobs.A"]}]},
  {"name": "ADULT", "nodes": [{"name": "Jobs.A", "connections": ["Jobs.Saint", "", "Jobs.Devil"]}]},
  {"name": "PENSIONER", "nodes": [{"name": "Jobs.Saint"}, {"name": "Jobs.Devil"}]}]})";

// Builds a finished life of five stages. Only the child job and the pensioner job vary, while
// baby, teen and adult are the same in every life; morality is the given value in the first and
// last stage, half of it in the second and fixed in the other two.
LifeRecord Life(int index, const char* child, const char* pensioner, bool hell, float morality) {
    LifeRecord record;
    record.index = index;
    record.finished = true;
    record.hell = hell;
    record.jobs = {"Jobs.Baby", child, "Jobs.T", "Jobs.A", pensioner};
    record.morality = {morality, morality / 2.0f, 0.1f, -0.25f, morality};
    record.questions = {2, 2, 2, 2, 1};
    return record;
}

class BalanceReportTest : public ::testing::Test {
protected:
    // ReadJobTree is given the content folder and finds resources/JobTreeData.json below it, so
    // the fixture lays out the same folders. The stream is a temporary, closed at the end of the
    // statement, which means the text is on disk before any test reads it.
    BalanceReportTest() {
        std::filesystem::create_directories(m_content.Path() / "resources");
        std::ofstream(m_content.Path() / "resources" / "JobTreeData.json") << kTree;
    }
    // Reads the tree afresh for each report. Five layers are expected, matching the five entries
    // of a record's jobs, morality and questions.
    std::vector<LifepathApp::TreeLayer> Tree() {
        std::string error;
        std::vector<LifepathApp::TreeLayer> tree = LifepathApp::ReadJobTree(m_content.Path(), error);
        EXPECT_EQ(tree.size(), 5u) << error;
        return tree;
    }
    TestSupport::TempDir m_content;
};

TEST(LifeRecordLines, ARecordCrossesAsOneLineAndBadLinesAreRefused) {
    // One third has no exact decimal form, so it shows whether the text keeps enough digits to
    // bring back the identical float.
    LifeRecord record = Life(41, "Jobs.Good", "Jobs.Saint", false, 1.0f / 3.0f);
    record.jobs[4].clear();  // a life that lost its last job still travels
    std::string error;
    const std::optional<LifeRecord> back = LifeRecord::FromLine(record.ToLine(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->ToLine(), record.ToLine());
    EXPECT_EQ(back->morality[0], 1.0f / 3.0f) << "exactly, through the text";
    EXPECT_TRUE(back->jobs[4].empty());

    // A good line holds 19 fields: the word "life", the index, two flags, five jobs, five
    // moralities and five question counts. The bad ones are, in turn, empty, begun with another
    // word, one field too long, negative in the index, not a number in a morality, negative in a
    // count and cut short.
    for (const std::string& bad :
         {std::string(""), std::string("lives 1 1 0"), record.ToLine() + " extra",
          std::string("life -3 1 0 a b c d e 0 0 0 0 0 1 1 1 1 1"),
          std::string("life 3 1 0 a b c d e 0 0 nan 0 0 1 1 1 1 1"),
          std::string("life 3 1 0 a b c d e 0 0 0 0 0 1 1 -1 1 1"), std::string("life 3 1 0 a b c")}) {
        EXPECT_FALSE(LifeRecord::FromLine(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(BalanceReportTest, FiguresComeFromTheLivesInIndexOrderWhateverTheyArrived) {
    const std::vector<LifeRecord> lives = {
        Life(0, "Jobs.Good", "Jobs.Saint", false, 0.8f), Life(1, "Jobs.Bad", "Jobs.Devil", true, -0.6f),
        Life(2, "Jobs.Good", "Jobs.Saint", false, 0.4f), Life(3, "Jobs.Good", "Jobs.Devil", true, -0.2f)};
    // Both reports get the same tree, strategy name and seed, so the order in which the lives are
    // added is the only difference between them.
    BalanceReport forwards(Tree(), "mixed", 7);
    BalanceReport backwards(Tree(), "mixed", 7);
    for (const LifeRecord& life : lives) forwards.Add(life);
    for (auto life = lives.rbegin(); life != lives.rend(); ++life) backwards.Add(*life);
    EXPECT_EQ(forwards.Text(), backwards.Text());
    EXPECT_EQ(forwards.Json(), backwards.Json());
    EXPECT_EQ(forwards.Csv(), backwards.Csv());
    EXPECT_EQ(forwards.Svg(), backwards.Svg());

    const std::string text = forwards.Text();
    // Lives 1 and 3 of the four went to hell, which gives the even split.
    EXPECT_NE(text.find("heaven 50.0%  hell 50.0%"), std::string::npos) << text;
    EXPECT_NE(text.find("never reached: Meh"), std::string::npos) << text;
    // The text names jobs without their "Jobs." prefix and pads the column, so the spaces are part
    // of what is checked. Three of four lives were Good as a child: 75.0%.
    EXPECT_NE(text.find("Good                      75.0%"), std::string::npos) << text;
    EXPECT_EQ(forwards.NeverReached(), std::vector<std::string>{"Jobs.Meh"});
    // BABY's mean morality: (0.8 - 0.6 + 0.4 - 0.2) / 4.
    EXPECT_NE(forwards.Csv().find("mean_morality,BABY,,+0.1000"), std::string::npos) << forwards.Csv();
    // Lives 0, 2 and 3 passed from Good to T, so the link counts 3. The tree names T three times
    // among Good's connections, yet a life adds only one to the link.
    EXPECT_NE(forwards.Csv().find("link,CHILD,Jobs.Good>Jobs.T,3"), std::string::npos);
    // A mean per life: every record shows one question in the last stage, so 4 / 4 gives 1.0000.
    EXPECT_NE(forwards.Csv().find("questions_shown,PENSIONER,,1.0000"), std::string::npos);
    EXPECT_NE(forwards.Json().find("\"lives\": 4"), std::string::npos);
    // The picture: a taken link is wider than one never taken.
    const std::string svg = forwards.Svg();
    // Searching backwards from position 0 can match only at the very start, so nothing may stand
    // before the svg tag.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("<title>Jobs.Baby to Jobs.Good: 3</title>"), std::string::npos);
    EXPECT_NE(svg.find("<title>Jobs.Baby to Jobs.Meh: 0</title>"), std::string::npos);

    // Neither "out" nor "report" exists yet, so Write has to create both levels.
    const std::filesystem::path folder = m_content.Path() / "out" / "report";
    std::string error;
    ASSERT_TRUE(forwards.Write(folder, error)) << error;
    for (const char* name : {"report.json", "report.csv", "jobtree.svg"}) {
        EXPECT_GT(std::filesystem::file_size(folder / name), 100u) << name;
    }
    // An ordinary file stands where a parent folder would be needed, so the folder cannot be made;
    // the error has to name the path for the user to find the cause.
    std::ofstream(m_content.Path() / "a-file") << "x";
    EXPECT_FALSE(forwards.Write(m_content.Path() / "a-file" / "report", error));
    EXPECT_NE(error.find("a-file"), std::string::npos);
}

TEST_F(BalanceReportTest, AnUnfinishedLifeIsCountedButAddsNoJobs) {
    BalanceReport report(Tree(), "good", 1);
    report.Add(Life(0, "Jobs.Good", "Jobs.Saint", false, 1.0f));
    // Only the index is set; a record counts as unfinished until it is marked otherwise.
    LifeRecord lost;
    lost.index = 1;
    report.Add(lost);
    EXPECT_EQ(report.Lives(), 2);
    EXPECT_NE(report.Text().find("unfinished lives: 1"), std::string::npos);
    // The share is taken over finished lives only: one of one is 100%, where counting the lost
    // life would give 50%.
    EXPECT_NE(report.Text().find("heaven 100.0%"), std::string::npos);
}

TEST_F(BalanceReportTest, ATreeThatCannotBeReadIsNamed) {
    const std::filesystem::path file = m_content.Path() / "resources" / "JobTreeData.json";
    // Three ways to be wrong: text that is not JSON, layers that are not a list, and sound JSON
    // with a single layer and no jobs in it.
    for (const char* text : {"{", R"({"m_layers": 3})", R"({"m_layers": [{"name": "BABY", "nodes": []}]})"}) {
        std::ofstream(file, std::ios::trunc) << text;
        std::string error;
        EXPECT_TRUE(LifepathApp::ReadJobTree(m_content.Path(), error).empty()) << text;
        EXPECT_NE(error.find("JobTreeData.json"), std::string::npos) << error;
    }
    // A missing file has to be reported in the same way as a broken one, with an empty tree and
    // the file's name.
    std::filesystem::remove(file);
    std::string error;
    EXPECT_TRUE(LifepathApp::ReadJobTree(m_content.Path(), error).empty());
    EXPECT_NE(error.find("JobTreeData.json"), std::string::npos);
}

TEST(MixedStrategy, EachLifeDrawsItsGoodChanceFromItsSeedAcrossTheWholeRange) {
    std::vector<double> chances;
    for (int life = 0; life < 1000; ++life) {
        const LifepathApp::MixedStrategy player(LifepathApp::LifeSeed(1, life));
        const LifepathApp::MixedStrategy again(LifepathApp::LifeSeed(1, life));
        EXPECT_EQ(player.GoodChance(), again.GoodChance()) << "the seed decides";
        chances.push_back(player.GoodChance());
    }
    const auto [low, high] = std::minmax_element(chances.begin(), chances.end());
    // With 1000 even draws, the odds that none falls in the lowest hundredth are 0.99 to the power
    // 1000, about 1 in 23000; the same holds at the top.
    EXPECT_LT(*low, 0.01);
    EXPECT_GT(*high, 0.99);
    const auto below = std::count_if(chances.begin(), chances.end(), [](double c) { return c < 0.5; });
    // An even spread puts about 500 of 1000 below one half, with a standard deviation near 16, so
    // the limits lie more than four deviations out. The seeds are fixed, so the outcome does not
    // vary from run to run.
    EXPECT_GT(below, 430);
    EXPECT_LT(below, 570);
    // Both the run's seed and the life's index must count, or two runs, or two lives of one run,
    // would play alike.
    EXPECT_NE(LifepathApp::LifeSeed(1, 0), LifepathApp::LifeSeed(2, 0));
    EXPECT_NE(LifepathApp::LifeSeed(1, 0), LifepathApp::LifeSeed(1, 1));
}

}  // namespace
