/*
 * Takes a body of back-to-back JSON objects apart and stores them as rows in one transaction. The
 * splitter finds where each object ends by tracking strings and bracket depth, then leaves the
 * real syntax check to the JSON parser. Storing begins after the whole body has been split, so one
 * bad record refuses the batch with a 400 before the database is touched.
 */
#include "app/backend/RecordStream.h"

#include "app/backend/BackendJson.h"

namespace RefBackend {

std::optional<std::vector<nlohmann::json>> SplitRecordStream(std::string_view body, std::string& error) {
    std::vector<nlohmann::json> records;
    std::size_t at = 0;
    while (at < body.size()) {
        const char c = body[at];
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            ++at;
            continue;
        }
        if (c != '{') {
            error = "record " + std::to_string(records.size() + 1) + " is not a JSON object";
            return std::nullopt;
        }
        // The end of this object: depth back at zero outside any string.
        std::size_t depth = 0;
        // Brackets inside strings must not count. In {"a":"}"}{"b":1} the brace at index 6 is
        // text, the one at index 8 ends the first object, and the next scan starts at 9.
        bool inString = false;
        bool escaped = false;
        std::size_t end = at;
        for (; end < body.size(); ++end) {
            const char d = body[end];
            if (inString) {
                if (escaped) {
                    escaped = false;
                } else if (d == '\\') {
                    escaped = true;
                } else if (d == '"') {
                    inString = false;
                }
                continue;
            }
            if (d == '"') {
                inString = true;
            } else if (d == '{' || d == '[') {
                ++depth;
            } else if (d == '}' || d == ']') {
                if (depth == 0) break;
                if (--depth == 0) break;
            }
        }
        if (end >= body.size()) {
            error = "record " + std::to_string(records.size() + 1) + " is cut short";
            return std::nullopt;
        }
        nlohmann::json record = nlohmann::json::parse(body.substr(at, end + 1 - at), nullptr, false);
        if (record.is_discarded() || !record.is_object()) {
            error = "record " + std::to_string(records.size() + 1) + " is not a JSON object";
            return std::nullopt;
        }
        // Checked before the append, so record 1000 is still taken and record 1001 refuses the
        // batch. The message spells the limit out and has to change with the constant.
        if (records.size() == kMostStreamRecords) {
            error = "more than 1000 records in one call";
            return std::nullopt;
        }
        records.push_back(std::move(record));
        at = end + 1;
    }
    return records;
}

StreamAnswer StoreRecordStream(Database& database, std::string_view body, std::int64_t now) {
    std::string error;
    const auto records = SplitRecordStream(body, error);
    if (!records) return {400, error};
    Database::Transaction transaction(database);
    for (const nlohmann::json& record : *records) {
        // NULLIF turns an empty id into NULL: SQLite does not treat NULLs as equal under a
        // uniqueness rule, while two empty strings would clash and the second record would be
        // ignored.
        auto statement = database.Prepare(
            "INSERT OR IGNORE INTO analytics_records (record_id, player_id, event_name, body, received_on) "
            "VALUES (NULLIF(?1, ''), ?2, ?3, ?4, ?5)");
        statement.Bind(1, TextMember(record, "event_info_id"))
            .Bind(2, TextMember(record, "game_player_id"))
            .Bind(3, TextMember(record, "event_info_type"))
            .Bind(4, ToJsonText(record))
            .Bind(5, now);
        if (!statement.Run()) return {500, "The records could not be stored"};
    }
    if (!transaction.Commit()) return {500, "The records could not be stored"};
    // Counts the records received, including those skipped as already stored. An empty body gives
    // "0 records".
    return {200, std::to_string(records->size()) + " records"};
}

}  // namespace RefBackend
