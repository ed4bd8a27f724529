/*
 * Feeds CSV text to QuestionsCsvImporter::Import and compares the returned rows, the problem list
 * and the header verdict with what the text should give. Problems are identified by their line
 * number in the text, so the order and count of lines in a test's string are part of its
 * expectations. An Engine::LogCapture is created before the import wherever errors are checked,
 * because it has to exist while they are logged. Questions() and ProblemLines() reduce a result to
 * plain lists, so one comparison covers both content and order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/questions/QuestionsCsvImporter.h"

namespace {

using ZBGameplay::QuestionsCsvImporter;

constexpr const char* kHeader =
    "question,goodAnswer,goodIconName,goodWeight,badAnswer,badIconName,badWeight,baby,child,teen,adult\n";

// The three rows differ on purpose: a plain one, one with quoted commas and doubled quotes that
// ends in CRLF, and one with a line break inside quotes and no line end after it. The last row
// must still be returned although the text simply stops.
TEST(QuestionsCsvImporterTest, ReadsRowsWithQuotedFields) {
    const std::string csv =
        std::string(kHeader) +
        "Plain,Yes,Heart,1.5,No,Skull,0.5,TRUE,false,1,0\n"
        "\"Grandma, arms open\",\"Hug, then smile\",Heart,1,\"Say \"\"no\"\"\",Frown,-2,,yes,NO,TRUE\r\n"
        "\"Two\nlines\",A,Star,+0.25,B,Bomb,3,FALSE,FALSE,FALSE,FALSE";
    Engine::LogCapture log;
    const ZBGameplay::QuestionsCsvResult result = QuestionsCsvImporter::Import(csv);
    EXPECT_TRUE(result.headerValid);
    EXPECT_TRUE(result.problems.empty());
    // Asserted rather than expected, because the checks below index rows 0 to 2 and would read
    // past the end if one were missing.
    ASSERT_EQ(result.rows.size(), 3u);

    const ZBGameplay::QuestionData& plain = result.rows[0];
    EXPECT_EQ(plain.question, "Plain");
    EXPECT_EQ(plain.goodAnswer, "Yes");
    EXPECT_EQ(plain.goodIconName, "Heart");
    EXPECT_FLOAT_EQ(plain.goodWeight, 1.5f);
    EXPECT_EQ(plain.badAnswer, "No");
    EXPECT_EQ(plain.badIconName, "Skull");
    EXPECT_FLOAT_EQ(plain.badWeight, 0.5f);
    EXPECT_TRUE(plain.baby);
    EXPECT_FALSE(plain.child);
    EXPECT_TRUE(plain.teen);
    EXPECT_FALSE(plain.adult);

    const ZBGameplay::QuestionData& quoted = result.rows[1];
    EXPECT_EQ(quoted.question, "Grandma, arms open");
    EXPECT_EQ(quoted.goodAnswer, "Hug, then smile");
    // Inside a quoted field a doubled quote stands for one quote, so the raw field "Say ""no"""
    // arrives as Say "no" without its outer quotes.
    EXPECT_EQ(quoted.badAnswer, "Say \"no\"");
    EXPECT_FLOAT_EQ(quoted.badWeight, -2.0f);
    EXPECT_FALSE(quoted.baby);  // an empty flag is false
    // Flags are accepted in several spellings and in either letter case: yes, TRUE and 1 are true
    // here, while NO, false and 0 are false.
    EXPECT_TRUE(quoted.child);
    EXPECT_FALSE(quoted.teen);
    EXPECT_TRUE(quoted.adult);

    // The line break between quotes belongs to the field and does not end the row. This row's
    // weight is written +0.25, so a leading plus sign has to be accepted too.
    EXPECT_EQ(result.rows[2].question, "Two\nlines");
    EXPECT_FLOAT_EQ(result.rows[2].goodWeight, 0.25f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

// A bad row costs itself and one problem entry; the import carries on with the next line. Line
// numbers count physical lines, blank ones and those inside quoted fields included.
TEST(QuestionsCsvImporterTest, MalformedRowsAreReportedWithTheirLineAndSkipped) {
    // The trailing numbers are the lines in the CSV text. Inserting or removing a row shifts the
    // expected problem lines and the numbers in the expected log messages.
    const std::string csv = std::string(kHeader) +                         // line 1
                            "Good row,A,Star,1,B,Bomb,1,TRUE,,,\n"         // 2
                            "Too few,A,Star,1,B,Bomb,1,TRUE\n"             // 3
                            "\n"                                           // 4: blank, skipped quietly
                            "Bad weight,A,Star,lots,B,Bomb,1,,,,\n"        // 5
                            "Bad flag,A,Star,1,B,Bomb,1,maybe,,,\n"        // 6
                            "\"Quoted\"tail,A,Star,1,B,Bomb,1,,,,\n"       // 7
                            "\"Multi\nline\",A,Star,1,B,Bomb,1,,,TRUE,\n"  // 8-9
                            "Too many,A,Star,1,B,Bomb,1,,,,,extra\n"       // 10
                            "\"Unclosed,A,Star,1,B,Bomb,1,,,,\n"           // 11: the quote never closes
                            "After unclosed,A,Star,1,B,Bomb,1,,TRUE,,\n"   // 12: read again
                            "Last good,A,Star,1,B,Bomb,2,,,,TRUE\n";       // 13
    Engine::LogCapture log;
    const ZBGameplay::QuestionsCsvResult result = QuestionsCsvImporter::Import(csv, "sheet.csv");

    std::vector<std::string> questions;
    for (const auto& row : result.rows) questions.push_back(row.question);
    EXPECT_EQ(questions, (std::vector<std::string>{"Good row", "Multi\nline", "After unclosed", "Last good"}));

    std::vector<int> lines;
    for (const auto& problem : result.problems) lines.push_back(problem.line);
    EXPECT_EQ(lines, (std::vector<int>{3, 5, 6, 7, 10, 11}));
    // One error is logged per problem, hence six for the six lines above.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 6u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "sheet.csv:5: goodWeight \"lots\" is not a number"));
    // Seven filled fields, four empty ones and "extra" make 12.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "sheet.csv:10: 12 fields where the header has 11"));
}

std::vector<std::string> Questions(const ZBGameplay::QuestionsCsvResult& result) {
    std::vector<std::string> questions;
    for (const auto& row : result.rows) questions.push_back(row.question);
    return questions;
}

std::vector<int> ProblemLines(const ZBGameplay::QuestionsCsvResult& result) {
    std::vector<int> lines;
    for (const auto& problem : result.problems) lines.push_back(problem.line);
    return lines;
}

// A quote that opens by mistake can swallow the following rows up to the next quote. The importer
// has to notice this, report the line where the quote opened and start again on the line after it,
// so that the swallowed rows are still imported. Three ways of noticing are covered: text straight
// after the closing quote, a wrong field count, and a field that runs over too many lines.
TEST(QuestionsCsvImporterTest, AStrayQuoteCostsItsOwnRowOnly) {
    std::string csv = std::string(kHeader) +                          // line 1
                      "\"Stray,A,Star,1,B,Bomb,1,TRUE,,,\n"           // 2: closed by the quote on line 4
                      "Three,A,Star,1,B,Bomb,1,TRUE,,,\n"             // 3
                      "\"Four, quoted\",A,Star,1,B,Bomb,1,TRUE,,,\n"  // 4
                      "\"Odd,A,Star,1,B,Bomb,1,,,,\n"                 // 5: closed on line 7 before a comma
                      "Six,A,Star,1,B,Bomb,1,,,,\n"                   // 6
                      "Seven,A\",Star,1,B,Bomb,1,,,,\n"               // 7
                      "\"Runaway,A,Star,1,B,Bomb,1,,,,\n";            // 8: the next quote is 25 lines on
    for (int i = 9; i < 34; ++i) csv += "Row " + std::to_string(i) + ",A,Star,1,B,Bomb,1,,,TRUE,\n";
    csv += "\"Last\",A,Star,1,B,Bomb,1,,,,\n";  // 34
    Engine::LogCapture log;
    const ZBGameplay::QuestionsCsvResult result = QuestionsCsvImporter::Import(csv, "sheet.csv");

    std::vector<std::string> expected = {"Three", "Four, quoted", "Six", "Seven"};
    for (int i = 9; i < 34; ++i) expected.push_back("Row " + std::to_string(i));
    expected.push_back("Last");
    EXPECT_EQ(Questions(result), expected);
    EXPECT_EQ(ProblemLines(result), (std::vector<int>{2, 5, 8}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "sheet.csv:2: a quoted field runs on to line 4"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "sheet.csv:5: 10 fields where the header has 11 (a quoted field runs over a line end"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "sheet.csv:8: a quoted field runs over more than 20 lines"));
}

// A weight has to be finite once stored as a float. 1e39 would fit a double but exceeds the
// largest float, about 3.4e38, so it is refused like inf and nan. 1e-50 is too small for a float,
// yet it is accepted, since rounding towards zero stays finite.
TEST(QuestionsCsvImporterTest, WeightsMustBeFiniteFloats) {
    struct Case {
        const char* weight;
        bool accepted;
    };
    const Case cases[] = {{"nan", false},   {"NaN", false},      {"-nan", false}, {"inf", false},
                          {"-inf", false},  {"infinity", false}, {"1e39", false}, {"-1e39", false},
                          {"1e999", false}, {"2.5e3", true},     {"1e-50", true}, {"-0.75", true}};
    std::string csv = kHeader;
    // The weight is also part of the question text, so an accepted row can be recognised in the
    // result by its case.
    for (const Case& c : cases) csv += std::string("Q ") + c.weight + ",A,Star," + c.weight + ",B,Bomb,1,TRUE,,,\n";
    // The cases above vary goodWeight; this row makes sure badWeight goes through the same check.
    csv += "Bad weight last,A,Star,1,B,Bomb,inf,TRUE,,,\n";
    Engine::LogCapture log;
    const ZBGameplay::QuestionsCsvResult result = QuestionsCsvImporter::Import(csv, "sheet.csv");

    std::vector<std::string> accepted;
    std::vector<int> refusedLines;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].accepted) {
            accepted.push_back(std::string("Q ") + cases[i].weight);
        } else {
            refusedLines.push_back(static_cast<int>(i) + 2);
        }
    }
    refusedLines.push_back(static_cast<int>(std::size(cases)) + 2);
    EXPECT_EQ(Questions(result), accepted);
    EXPECT_EQ(ProblemLines(result), refusedLines);
    for (const auto& row : result.rows) {
        EXPECT_TRUE(std::isfinite(row.goodWeight)) << row.question;
        EXPECT_TRUE(std::isfinite(row.badWeight)) << row.question;
    }
    // Text such as "nan" is recognised as a number and refused for not being finite, so its
    // message differs from the "is not a number" given for words like "lots".
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "sheet.csv:2: goodWeight \"nan\" is not a finite number"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "sheet.csv:14: badWeight \"inf\" is not a finite number"));
}

// The UTF-8 byte order mark must be skipped, or it would become part of the first column name and
// "question" would not be found. The text also mixes LF after the header with CRLF after the rows.
TEST(QuestionsCsvImporterTest, ByteOrderMarkLineEndsAndAHugeField) {
    // 1 << 20 is 1,048,576 characters on a single line. The limit on runaway quoted fields counts
    // lines, so a field of this length has to pass.
    const std::string huge(1 << 20, 'x');
    const std::string csv = std::string("\xEF\xBB\xBF") + kHeader + "\r\n" +         // a blank line
                            "\"Crlf\r\nin quotes\",A,Star,1,B,Bomb,1,TRUE,,,\r\n" +  // 3-4
                            "\"" + huge + ", with a comma\",A,Star,1,B,Bomb,1,TRUE,,,\r\n" +
                            "No line end at the end,A,Star,1,B,Bomb,1,,TRUE,,";
    Engine::LogCapture log;
    const ZBGameplay::QuestionsCsvResult result = QuestionsCsvImporter::Import(csv);
    EXPECT_TRUE(result.headerValid);
    // The CRLF inside the quoted field is expected back as a plain line feed.
    EXPECT_EQ(Questions(result),
              (std::vector<std::string>{"Crlf\nin quotes", huge + ", with a comma", "No line end at the end"}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);

    // A header spoilt by a stray quote imports nothing, and says where.
    const ZBGameplay::QuestionsCsvResult spoilt =
        QuestionsCsvImporter::Import("\"question,goodAnswer\nQ,A\n", "spoilt.csv");
    // The opening quote never closes, so no column names can be read. A header has no later line
    // to fall back on, and the whole import is refused.
    EXPECT_FALSE(spoilt.headerValid);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "spoilt.csv:1: bad header row: a quoted field is not closed"));
}

TEST(QuestionsCsvImporterTest, ColumnsGoByHeaderNameAndABrokenHeaderImportsNothing) {
    // The columns run in reverse and a twelfth, "notes", is added. The data row also has 12
    // fields, so the expected count comes from the header given and not from a fixed 11. The two
    // weights differ, 2 and 1, so that a mix-up between them would show.
    const std::string reordered =
        "\xEF\xBB\xBF"
        "adult,teen,child,baby,badWeight,badIconName,badAnswer,goodWeight,goodIconName,goodAnswer,"
        "question,notes\n"
        "TRUE,,,,2,Bomb,Bad,1,Star,Good,Reordered,ignored\n";
    const ZBGameplay::QuestionsCsvResult ok = QuestionsCsvImporter::Import(reordered);
    ASSERT_EQ(ok.rows.size(), 1u);
    EXPECT_EQ(ok.rows[0].question, "Reordered");
    EXPECT_EQ(ok.rows[0].goodAnswer, "Good");
    EXPECT_EQ(ok.rows[0].badIconName, "Bomb");
    EXPECT_FLOAT_EQ(ok.rows[0].badWeight, 2.0f);
    EXPECT_TRUE(ok.rows[0].adult);

    Engine::LogCapture log;
    // Four ways to have no usable header: empty text, blank lines only, missing columns, and a
    // column named twice. The last one has all the needed names and must still fail, as it would
    // be unclear which "question" column counts.
    for (const char* broken : {"", "\n\n", "question,goodAnswer\nQ,A\n",
                               "question,question,goodAnswer,goodIconName,goodWeight,badAnswer,badIconName,badWeight,"
                               "baby,child,teen,adult\n"}) {
        SCOPED_TRACE(broken);
        const ZBGameplay::QuestionsCsvResult result = QuestionsCsvImporter::Import(broken);
        EXPECT_FALSE(result.headerValid);
        EXPECT_TRUE(result.rows.empty());
    }
    // The capture spans the whole loop, so these messages may come from different inputs: this one
    // from the header with just two columns, the next from the duplicate.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no column \"goodIconName\""));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "column \"question\" appears twice"));
}

}  // namespace
