/*
 * Checks that the text RequestData builds for itself is, character for character, what the shared
 * JSON writer gives for its hash table, and that a table read back yields the same text.
 */
#include <gtest/gtest.h>

#include "backend/requests/RequestData.h"
#include "engine/json/JsonText.h"
#include "tests/backend/support/JsonHelpers.h"

namespace BackendTest {
namespace {

using ZBServer::Requests::RequestData;

TEST(RequestData, ItsTextIsTheJsonWritersTextOfItsTable) {
    // The integers straddle the step from fifteen to sixteen digits, and the strings carry
    // escapes, so number and text formatting are compared too.
    const char* const argsCases[] = {
        R"({})",
        R"({"limit": -1, "sort_by": "new", "hits_size": 0})",
        R"({"big": 999999999999999, "bigger": 1000000000000000, "negative": -1000000000000001})",
        R"({"float": 0.1, "nested": {"list": [1, 2.5, "x", null, true]}, "text": "quote \" and \u00e9"})",
    };
    for (const char* args : argsCases) {
        RequestData data;
        data.args = ParseObject(args);
        data.time = 1700000000123;
        data.uri = "https://h/users";
        EXPECT_EQ(data.GetJson(), Engine::Json::Write(data.GenerateHashTable())) << args;
    }
    // With nothing assigned, args is still written as an empty object, but uri as null.
    RequestData unsigned_;
    unsigned_.time = -5;
    EXPECT_EQ(unsigned_.GetJson(), R"({"args":{}, "time":-5, "uri":null})");

    const RequestData back =
        RequestData::FromHashtable(ParseObject(R"({"args": {"a": 1}, "time": 1700000000123, "uri": "u"})"));
    EXPECT_EQ(back.GetJson(), R"({"args":{"a":1}, "time":1700000000123, "uri":"u"})");
}

}  // namespace
}  // namespace BackendTest
