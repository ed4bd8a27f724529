/*
 * Turns question spreadsheet text into QuestionData rows, reporting what it can't use. Import
 * first maps column names to positions from the header, and a bad header stops the whole import.
 * After that each record stands alone: a faulty one is logged, added to the problems and skipped,
 * while the rest still load. Records come from CsvRecordReader, which is asked to step back when a
 * stray quote seems to have swallowed rows. Stage bits and icon paths are not filled in here;
 * Questions::SetupData derives them.
 */
#include "game/questions/QuestionsCsvImporter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "engine/log/Log.h"
#include "game/questions/CsvRecordReader.h"

namespace ZBGameplay {
namespace {

constexpr std::string_view kTag = "QuestionsCsvImporter";

// The result points into the argument, so it is valid only as long as that text. The casts matter
// because isspace is undefined for negative char values, which UTF-8 bytes can be.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// An empty cell means false, so authors need to mark only the stages that apply. Other words, such
// as "maybe", give no value and the row is refused.
std::optional<bool> ParseBool(std::string_view text) {
    const std::string value = Lower(Trim(text));
    if (value.empty() || value == "false" || value == "0" || value == "no") return false;
    if (value == "true" || value == "1" || value == "yes") return true;
    return std::nullopt;
}

// A weight, or why the text is none: a weight goes into the morality sum and the
// saved morality list, where one NaN or infinity spoils every later value.
std::optional<float> ParseWeight(std::string_view text, std::string& problem) {
    std::string_view value = Trim(text);
    if (value.empty()) return 0.0f;
    // from_chars does not accept a leading plus, so "+1.5" would fail without this.
    if (value.front() == '+') value.remove_prefix(1);
    double number = 0.0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // Both tests are needed: "1.5x" stops before the end, while a lone "+" leaves an empty text
    // that is at its end but has an error.
    if (end != value.data() + value.size() || (error != std::errc() && error != std::errc::result_out_of_range)) {
        problem = "is not a number";
        return std::nullopt;
    }
    // Beyond a double: strtod tells an overflow (infinite) from an underflow (zero).
    if (error == std::errc::result_out_of_range) number = std::strtod(std::string(value).c_str(), nullptr);
    // Written as a negated comparison because NaN compares false with everything and so is refused
    // too. "1e39" fits a double but not a float, and is also refused.
    if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        problem = "is not a finite number within the range of a float";
        return std::nullopt;
    }
    return static_cast<float>(number);
}

// The values index kColumnNames and columnAt, so this order must match the name table. The first
// 11 columns are required; QUESTION_KEY takes over the value 11 and starts the three optional
// ones.
enum Column : std::size_t {
    QUESTION,
    GOOD_ANSWER,
    GOOD_ICON_NAME,
    GOOD_WEIGHT,
    BAD_ANSWER,
    BAD_ICON_NAME,
    BAD_WEIGHT,
    BABY,
    CHILD,
    TEEN,
    ADULT,
    REQUIRED_COLUMN_COUNT,
    QUESTION_KEY = REQUIRED_COLUMN_COUNT,
    GOOD_ANSWER_KEY,
    BAD_ANSWER_KEY,
    COLUMN_COUNT,
};

constexpr std::array<const char*, COLUMN_COUNT> kColumnNames = {
    "question", "goodAnswer", "goodIconName", "goodWeight", "badAnswer",   "badIconName",   "badWeight",
    "baby",     "child",      "teen",         "adult",      "questionKey", "goodAnswerKey", "badAnswerKey"};

}  // namespace

QuestionsCsvResult QuestionsCsvImporter::Import(std::string_view csvText, const std::string& displayName) {
    QuestionsCsvResult result;
    auto report = [&](int line, std::string message) {
        // Logs first, because the next statement moves the message away.
        Engine::Log::Error(kTag, displayName + ":" + std::to_string(line) + ": " + message + " - row skipped");
        result.problems.push_back({line, std::move(message)});
    };

    CsvRecordReader reader(csvText);
    CsvRecord header;
    while (!reader.AtEnd() && (header = reader.Next()).blank) {
    }
    // The line stays 0 only when the text is empty and no record was read; blank means that there
    // were only empty lines.
    if (header.line == 0 || header.blank) {
        Engine::Log::Error(kTag, displayName + ": no header row - no questions imported");
        return result;
    }

    // The header: every column by name, in any order.
    std::array<std::size_t, COLUMN_COUNT> columnAt{};
    // SIZE_MAX marks a column not found, since 0 is a real position.
    columnAt.fill(SIZE_MAX);
    // A quoting error in the header goes straight to the error report; both checks below are then
    // skipped.
    std::string headerError = header.error;
    for (std::size_t f = 0; f < header.fields.size() && headerError.empty(); ++f) {
        const std::string_view name = Trim(header.fields[f]);
        for (std::size_t c = 0; c < COLUMN_COUNT; ++c) {
            // Unknown columns are ignored but still count towards the row width. A header starting
            // "adult, question" gives ADULT position 0 and QUESTION position 1.
            if (name != kColumnNames[c]) continue;
            if (columnAt[c] != SIZE_MAX) headerError = "column \"" + std::string(name) + "\" appears twice";
            columnAt[c] = f;
        }
    }
    for (std::size_t c = 0; c < REQUIRED_COLUMN_COUNT && headerError.empty(); ++c) {
        if (columnAt[c] == SIZE_MAX) headerError = "no column \"" + std::string(kColumnNames[c]) + "\"";
    }
    if (!headerError.empty()) {
        Engine::Log::Error(kTag, displayName + ":" + std::to_string(header.line) + ": bad header row: " + headerError +
                                     " - no questions imported");
        result.problems.push_back({header.line, "bad header row: " + headerError});
        return result;
    }
    // Stays true whatever happens to the rows, so callers can tell a refused file from one with
    // bad rows.
    result.headerValid = true;
    const std::size_t width = header.fields.size();

    while (!reader.AtEnd()) {
        const CsvRecord record = reader.Next();
        if (record.blank) continue;
        if (!record.error.empty()) {
            report(record.line, record.error);
            continue;
        }
        // Equal width is what keeps the columnAt positions within record.fields further down.
        if (record.fields.size() != width) {
            std::string problem =
                std::to_string(record.fields.size()) + " fields where the header has " + std::to_string(width);
            if (record.spansLines) {
                // Most likely a stray quote that ran into the rows below: read them again.
                problem += " (a quoted field runs over a line end - a stray quote?)";
                reader.Resync();
            }
            report(record.line, problem);
            continue;
        }
        auto field = [&](Column column) -> const std::string& { return record.fields[columnAt[column]]; };

        QuestionData row;
        row.question = field(QUESTION);
        row.goodAnswer = field(GOOD_ANSWER);
        // Icon names and keys are trimmed because they are looked up exactly; the question and
        // answer texts keep their spaces.
        row.goodIconName = std::string(Trim(field(GOOD_ICON_NAME)));
        row.badAnswer = field(BAD_ANSWER);
        row.badIconName = std::string(Trim(field(BAD_ICON_NAME)));
        auto optionalKey = [&](Column column) {
            // The test has to come first, as indexing with SIZE_MAX would read outside the fields.
            return columnAt[column] == SIZE_MAX ? std::string() : std::string(Trim(record.fields[columnAt[column]]));
        };
        row.questionKey = optionalKey(QUESTION_KEY);
        row.goodAnswerKey = optionalKey(GOOD_ANSWER_KEY);
        row.badAnswerKey = optionalKey(BAD_ANSWER_KEY);

        // Holds the first problem found, weights before stages, so a row is reported once even
        // when several cells are bad.
        std::string problem;
        std::string why;
        const std::optional<float> goodWeight = ParseWeight(field(GOOD_WEIGHT), why);
        if (!goodWeight) problem = "goodWeight \"" + field(GOOD_WEIGHT) + "\" " + why;
        const std::optional<float> badWeight = ParseWeight(field(BAD_WEIGHT), why);
        if (!badWeight && problem.empty()) problem = "badWeight \"" + field(BAD_WEIGHT) + "\" " + why;
        row.goodWeight = goodWeight.value_or(0.0f);
        row.badWeight = badWeight.value_or(0.0f);

        // The pointers write into row, so this loop has to finish before the row is moved into the
        // result.
        const std::array<std::pair<Column, bool*>, 4> stages = {
            {{BABY, &row.baby}, {CHILD, &row.child}, {TEEN, &row.teen}, {ADULT, &row.adult}}};
        for (const auto& [column, target] : stages) {
            const std::optional<bool> value = ParseBool(field(column));
            if (!value && problem.empty()) {
                problem = std::string(kColumnNames[column]) + " \"" + field(column) + "\" is not TRUE or FALSE";
            }
            *target = value.value_or(false);
        }
        if (!problem.empty()) {
            report(record.line, problem);
            continue;
        }
        // Empty questions or icon names are not refused here; Questions::SetupData leaves such
        // rows out.
        result.rows.push_back(std::move(row));
    }
    return result;
}

QuestionsCsvResult QuestionsCsvImporter::ImportFile(const std::filesystem::path& file) {
    // Binary mode passes line ends through unchanged; the record reader handles both LF and CRLF.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        Engine::Log::Error(kTag, file.string() + ": cannot read the question spreadsheet - no questions imported");
        return {};
    }
    std::ostringstream text;
    text << stream.rdbuf();
    // The temporary string lives until Import returns, which is long enough because the rows own
    // copies of their texts. Messages name the file without its folder.
    return Import(text.str(), file.filename().string());
}

}  // namespace ZBGameplay
