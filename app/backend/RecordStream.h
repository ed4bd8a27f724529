#pragma once
// The structured-record stream ("POST /stream/records"): the body is the records'
// JSON objects written one after another with nothing between them. Each record is
// one row of "analytics_records" (its "event_info_id", player id, event name and the
// record as JSON); a record whose id is stored already is skipped, so a batch sent
// again after a lost answer changes nothing.
//   sqlite3 backend.sqlite "SELECT event_name, body FROM analytics_records"
// The stream is unsigned, as such streams are: it takes records, nothing else.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/backend/Database.h"

namespace RefBackend {

inline constexpr std::size_t kMostStreamRecords = 1000;

// The objects of `body`, or nothing (with the reason) when it is anything else.
std::optional<std::vector<nlohmann::json>> SplitRecordStream(std::string_view body, std::string& error);

struct StreamAnswer {
    int status = 200;
    std::string message;
};
StreamAnswer StoreRecordStream(Database& database, std::string_view body, std::int64_t now);

}  // namespace RefBackend
