#pragma once
// Reads the question spreadsheet (CSV, one header row naming the columns) into
// catalogue rows. Columns are matched by header name, in any order: question,
// goodAnswer, goodIconName, goodWeight, badAnswer, badIconName, badWeight, baby,
// child, teen, adult; and optionally the localisation keys questionKey,
// goodAnswerKey, badAnswerKey (absent: empty). Unknown columns are ignored. Fields may be quoted ("a, b",
// "say ""hi""") and a quoted field may span lines (CsvRecordReader.h). Booleans read
// TRUE/FALSE, 1/0, yes/no (any case) or empty (false); weights are finite decimal
// numbers within a float's range (no nan, no inf). A malformed row (wrong number of
// fields, an unreadable number or boolean, broken quoting) is reported with its line
// number and skipped; a stray quote costs its own row only, the rows after it are read
// again from the next line. Blank lines are skipped silently.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/questions/QuestionData.h"

namespace ZBGameplay {

struct QuestionsCsvProblem {
    int line = 0;  // 1-based line where the row starts
    std::string message;
};

struct QuestionsCsvResult {
    std::vector<QuestionData> rows;
    std::vector<QuestionsCsvProblem> problems;
    bool headerValid = false;  // false: no row was read
};

class QuestionsCsvImporter {
public:
    QuestionsCsvImporter() = delete;

    // Parses CSV text; every problem is also logged, naming `displayName` and the line.
    static QuestionsCsvResult Import(std::string_view csvText, const std::string& displayName = "questions.csv");
    // Reads and parses a file; an unreadable file is logged and gives no rows.
    static QuestionsCsvResult ImportFile(const std::filesystem::path& file);
};

}  // namespace ZBGameplay
