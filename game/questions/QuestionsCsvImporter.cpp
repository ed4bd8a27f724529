#include "game/questions/QuestionsCsvImporter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/log/Log.h"

namespace ZBGameplay {
namespace {

constexpr std::string_view kTag = "QuestionsCsvImporter";

// One record of the file: its fields and the line it starts on.
struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields;
    std::string error;  // set when the record's quoting is broken
    bool blank = false;
};

// Splits CSV text into records (RFC 4180 quoting: "a, b", "say ""hi""", line breaks
// inside quotes). A record whose quoting is broken keeps an error and is skipped as a
// whole by the caller.
std::vector<CsvRecord> SplitRecords(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a spreadsheet's byte order mark
    std::vector<CsvRecord> records;
    std::size_t i = 0;
    int line = 1;
    while (i < text.size()) {
        CsvRecord record;
        record.line = line;
        std::string field;
        bool fieldWasQuoted = false;
        bool recordDone = false;
        while (!recordDone) {
            if (i >= text.size()) {
                record.fields.push_back(std::move(field));
                break;
            }
            const char c = text[i];
            if (c == '"' && field.empty() && !fieldWasQuoted) {
                // A quoted field: up to the closing quote, "" is a quote.
                fieldWasQuoted = true;
                const std::size_t quoteAt = i;
                const int quoteLine = line;
                ++i;
                bool closed = false;
                while (i < text.size()) {
                    const char q = text[i];
                    if (q == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            field.push_back('"');
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    if (q == '\n') ++line;
                    field.push_back(q);
                    ++i;
                }
                if (!closed) {
                    // Resume after the line of the opening quote, so one stray quote
                    // costs one row and not the rest of the file.
                    record.error = "a quoted field is not closed";
                    line = quoteLine;
                    i = text.find('\n', quoteAt);
                    if (i == std::string_view::npos) i = text.size();
                    continue;
                }
                // Only a separator or the end of the record may follow.
                if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    record.error = "text after a closing quote";
                    while (i < text.size() && text[i] != '\n') ++i;
                }
                continue;
            }
            if (c == ',') {
                record.fields.push_back(std::move(field));
                field.clear();
                fieldWasQuoted = false;
                ++i;
                continue;
            }
            if (c == '\r' || c == '\n') {
                if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
                ++i;
                ++line;
                record.fields.push_back(std::move(field));
                recordDone = true;
                continue;
            }
            field.push_back(c);
            ++i;
        }
        record.blank = record.error.empty() && record.fields.size() == 1 && record.fields.front().empty();
        records.push_back(std::move(record));
    }
    return records;
}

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

std::optional<bool> ParseBool(std::string_view text) {
    const std::string value = Lower(Trim(text));
    if (value.empty() || value == "false" || value == "0" || value == "no") return false;
    if (value == "true" || value == "1" || value == "yes") return true;
    return std::nullopt;
}

std::optional<float> ParseFloat(std::string_view text) {
    std::string_view value = Trim(text);
    if (value.empty()) return 0.0f;
    if (value.front() == '+') value.remove_prefix(1);
    float number = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    return number;
}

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
    COLUMN_COUNT,
};

constexpr std::array<const char*, COLUMN_COUNT> kColumnNames = {
    "question",  "goodAnswer", "goodIconName", "goodWeight", "badAnswer", "badIconName",
    "badWeight", "baby",       "child",        "teen",       "adult"};

}  // namespace

QuestionsCsvResult QuestionsCsvImporter::Import(std::string_view csvText, const std::string& displayName) {
    QuestionsCsvResult result;
    auto report = [&](int line, std::string message) {
        Engine::Log::Error(kTag, displayName + ":" + std::to_string(line) + ": " + message + " - row skipped");
        result.problems.push_back({line, std::move(message)});
    };

    std::vector<CsvRecord> records = SplitRecords(csvText);
    auto next = records.begin();
    while (next != records.end() && next->blank) ++next;
    if (next == records.end()) {
        Engine::Log::Error(kTag, displayName + ": no header row - no questions imported");
        return result;
    }

    // The header: every column by name, in any order.
    const CsvRecord& header = *next++;
    std::array<std::size_t, COLUMN_COUNT> columnAt{};
    columnAt.fill(SIZE_MAX);
    std::string headerError = header.error;
    for (std::size_t f = 0; f < header.fields.size() && headerError.empty(); ++f) {
        const std::string_view name = Trim(header.fields[f]);
        for (std::size_t c = 0; c < COLUMN_COUNT; ++c) {
            if (name != kColumnNames[c]) continue;
            if (columnAt[c] != SIZE_MAX) headerError = "column \"" + std::string(name) + "\" appears twice";
            columnAt[c] = f;
        }
    }
    for (std::size_t c = 0; c < COLUMN_COUNT && headerError.empty(); ++c) {
        if (columnAt[c] == SIZE_MAX) headerError = "no column \"" + std::string(kColumnNames[c]) + "\"";
    }
    if (!headerError.empty()) {
        Engine::Log::Error(kTag, displayName + ":" + std::to_string(header.line) + ": bad header row: " + headerError +
                                     " - no questions imported");
        result.problems.push_back({header.line, "bad header row: " + headerError});
        return result;
    }
    result.headerValid = true;
    const std::size_t width = header.fields.size();

    for (; next != records.end(); ++next) {
        const CsvRecord& record = *next;
        if (record.blank) continue;
        if (!record.error.empty()) {
            report(record.line, record.error);
            continue;
        }
        if (record.fields.size() != width) {
            report(record.line,
                   std::to_string(record.fields.size()) + " fields where the header has " + std::to_string(width));
            continue;
        }
        auto field = [&](Column column) -> const std::string& { return record.fields[columnAt[column]]; };

        QuestionData row;
        row.question = field(QUESTION);
        row.goodAnswer = field(GOOD_ANSWER);
        row.goodIconName = std::string(Trim(field(GOOD_ICON_NAME)));
        row.badAnswer = field(BAD_ANSWER);
        row.badIconName = std::string(Trim(field(BAD_ICON_NAME)));

        std::string problem;
        const std::optional<float> goodWeight = ParseFloat(field(GOOD_WEIGHT));
        const std::optional<float> badWeight = ParseFloat(field(BAD_WEIGHT));
        if (!goodWeight) problem = "goodWeight \"" + field(GOOD_WEIGHT) + "\" is not a number";
        if (!badWeight && problem.empty()) problem = "badWeight \"" + field(BAD_WEIGHT) + "\" is not a number";
        row.goodWeight = goodWeight.value_or(0.0f);
        row.badWeight = badWeight.value_or(0.0f);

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
        result.rows.push_back(std::move(row));
    }
    return result;
}

QuestionsCsvResult QuestionsCsvImporter::ImportFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        Engine::Log::Error(kTag, file.string() + ": cannot read the question spreadsheet - no questions imported");
        return {};
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return Import(text.str(), file.filename().string());
}

}  // namespace ZBGameplay
