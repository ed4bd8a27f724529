/*
 * Checks how a body of JSON objects written one after another is split, first as text alone and
 * then through storage in an in-memory database.
 */
#include <gtest/gtest.h>

#include "app/backend/RecordStream.h"
#include "engine/log/Log.h"

namespace BackendTests {
namespace {

TEST(RecordStream, SplitsObjectsWrittenBackToBack) {
    struct Case {
        std::string body;
        std::optional<std::size_t> records;  // nothing: refused
    };
    // Braces inside a string, even after an escaped quote, must not end a record, and an empty
    // body is a valid stream of no records. A cut object, an array, stray text, a surplus brace or
    // a bad literal refuses the whole body, even after a good record.
    const std::vector<Case> cases{
        {"", 0},
        {R"({"a":1})", 1},
        {R"({"a":"}{"}{"b":{"c":[1,{}]}})", 2},
        {R"({"q":"\"}"} {"r":2})", 2},
        {R"({"a":1}{"b":)", std::nullopt},
        {R"([1,2])", std::nullopt},
        {R"({"a":1}x)", std::nullopt},
        {R"({"a":1}})", std::nullopt},
        {R"({"a":tru})", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto records = RefBackend::SplitRecordStream(c.body, error);
        ASSERT_EQ(records.has_value(), c.records.has_value()) << c.body << " " << error;
        if (records) {
            EXPECT_EQ(records->size(), *c.records) << c.body;
        } else {
            EXPECT_FALSE(error.empty()) << c.body;
        }
    }
}

TEST(RecordStream, StoresEachRecordIdOnce) {
    Engine::LogCapture log;
    const auto database = RefBackend::Database::OpenInMemory();
    ASSERT_TRUE(database);
    const std::string body = R"({"event_info_id":"r1","event_info_type":"game_item","game_player_id":"p"})"
                             R"({"event_info_id":"r2","event_info_type":"app_session","game_player_id":"p"})";
    EXPECT_EQ(RefBackend::StoreRecordStream(*database, body, 5).status, 200);
    // The repeat answers 200 as well: known record ids are skipped, not refused, so two sends of
    // two records leave two rows.
    EXPECT_EQ(RefBackend::StoreRecordStream(*database, body, 6).status, 200);
    // A body cut inside a string is refused and must add no row to the list read below.
    EXPECT_EQ(RefBackend::StoreRecordStream(*database, "{\"cut", 7).status, 400);
    RefBackend::Database::Transaction transaction(*database);
    auto rows = database->Prepare("SELECT record_id, event_name FROM analytics_records ORDER BY row_id");
    std::vector<std::string> stored;
    while (rows.Next()) stored.push_back(rows.Text(0) + ":" + rows.Text(1));
    EXPECT_EQ(stored, (std::vector<std::string>{"r1:game_item", "r2:app_session"}));
}

}  // namespace
}  // namespace BackendTests
