// Question spreadsheet bytes -> CSV records -> catalogue rows, as the game imports
// content/questions/questions.csv. A row that is read has finite weights (morality is
// summed from them), and every problem names a line of the text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/questions/QuestionsCsvImporter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::SilenceLog();
    const std::string_view text = FuzzSupport::AsText(data, size);
    const ZBGameplay::QuestionsCsvResult result = ZBGameplay::QuestionsCsvImporter::Import(text, "fuzz.csv");
    for (const ZBGameplay::QuestionData& row : result.rows) {
        FuzzSupport::Expect(std::isfinite(row.goodWeight) && std::isfinite(row.badWeight),
                            "a question row was read with a weight that is not a finite number", row.question);
    }
    // Lines end at LF, CRLF or a lone CR, as the importer counts them.
    long lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
    }
    for (const ZBGameplay::QuestionsCsvProblem& problem : result.problems) {
        FuzzSupport::Expect(problem.line >= 1 && problem.line <= lines, "a problem names a line outside the text",
                            std::to_string(problem.line) + ": " + problem.message);
    }
    return 0;
}
