#include <gtest/gtest.h>

#include "engine/json/JsonText.h"

namespace {

using Engine::Json::FloatMarker;
using Engine::Json::Kind;
using Engine::Json::Read;
using Engine::Json::ReadOptions;
using Engine::Json::Value;
using Engine::Json::Write;

struct NumberCase {
    const char* token;
    FloatMarker marker;
    std::optional<Kind> kind;  // empty: unreadable
    double value;
};

TEST(JsonText, NumberTokensAreTypedByTheirText) {
    const NumberCase cases[] = {
        {"5", FloatMarker::Dot, Kind::Int, 5},
        {"-123456789", FloatMarker::Dot, Kind::Int, -123456789},  // 10 characters that fit 32 bits
        {"123456789", FloatMarker::Dot, Kind::Int, 123456789},
        {"2147483647", FloatMarker::Dot, Kind::Int, 2147483647},
        {"2147483648", FloatMarker::Dot, Kind::Long, 2147483648.0},
        {"-2147483648", FloatMarker::Dot, Kind::Long, -2147483648.0},
        {"00000000001", FloatMarker::Dot, Kind::Int, 1},    // 11 characters, small value
        {"000000000001", FloatMarker::Dot, Kind::Long, 1},  // 12 characters: always 64-bit
        {"1672531200000", FloatMarker::Dot, Kind::Long, 1672531200000.0},
        {"2.5", FloatMarker::Dot, Kind::Float, 2.5},
        {"-0.125", FloatMarker::Dot, Kind::Float, -0.125},
        {"1.5e3", FloatMarker::Dot, Kind::Float, 1500},
        {"1e3", FloatMarker::Dot, std::nullopt, 0},  // exponent without "."
        {"1e3", FloatMarker::DotOrLowerE, Kind::Float, 1000},
        {"1E3", FloatMarker::DotOrLowerE, std::nullopt, 0},  // capital E is no float marker
        {"1.2.3", FloatMarker::Dot, std::nullopt, 0},
        {"-", FloatMarker::Dot, std::nullopt, 0},
        {"99999999999999999999", FloatMarker::Dot, std::nullopt, 0},
    };
    for (const NumberCase& c : cases) {
        const std::optional<Value> value = Read(c.token, ReadOptions{c.marker});
        if (!c.kind) {
            EXPECT_FALSE(value) << c.token;
            continue;
        }
        ASSERT_TRUE(value) << c.token;
        EXPECT_EQ(value->GetKind(), *c.kind) << c.token;
        EXPECT_DOUBLE_EQ(value->NumberAsDouble(), c.value) << c.token;
    }
}

TEST(JsonText, UnreadableNumberInsideMakesTheWholeTextUnreadable) {
    EXPECT_FALSE(Read(R"({"a": 1, "b": 2e5})"));
    Engine::Json::ReadError error;
    EXPECT_FALSE(Read("{\n  \"a\": tru\n}", {}, &error));
    EXPECT_EQ(error.line, 2u);
    EXPECT_EQ(error.column, 8u);
}

TEST(JsonText, WriterSeparatorsEscapesAndNumbers) {
    Engine::Json::Object object;
    object.Set("text", Value("a\"b\\c/\n\t\x01 \xC3\xA9 \xF0\x9F\x98\x80"));
    object.Set("int", Value(std::int32_t{42}));
    object.Set("float", Value(0.1f));
    object.Set("whole", Value(2.0f));
    object.Set("big", Value(std::int64_t{100000000000000000}));
    object.Set("tiny", Value(0.00001f));
    object.Set("list", Value(Engine::Json::Array{Value(true), Value(), Value(false)}));
    EXPECT_EQ(Write(Value(std::move(object))),
              R"({"text":"a\"b\\c/\n\t\u0001 \u00e9 \ud83d\ude00", "int":42, "float":0.100000001490116, )"
              R"("whole":2, "big":1E+17, "tiny":9.99999974737875E-06, "list":[true, null, false]})");
}

TEST(JsonText, TheWriterTurnsEachIllFormedUtf8ByteIntoOneReplacement) {
    const std::string s = "";  // keeps a hex escape from running into the next letter
    EXPECT_EQ(Write(Value("a\xFF" + s + "b")), R"("a\ufffdb")");
    EXPECT_EQ(Write(Value("\xE2\x82" + s + "c")), R"("\ufffd\ufffdc")");  // cut off
    EXPECT_EQ(Write(Value("\xC0\xAF")), R"("\ufffd\ufffd")");             // overlong
    EXPECT_EQ(Write(Value("\xED\xA0\x80")), R"("\ufffd\ufffd\ufffd")");   // surrogate
    EXPECT_EQ(Write(Value("\xF4\x8F\xBF\xBF")), R"("\udbff\udfff")");     // U+10FFFF itself is fine
}

TEST(JsonText, ReaderUnescapesAndRoundTrips) {
    const auto value = Read(R"({"s": "\u00e9\/\ud83d\ude00\n", "nested": {"a": [1, 2.5, "x"]}})");
    ASSERT_TRUE(value);
    EXPECT_EQ(*value->AsObject()->Find("s")->AsString(), "\xC3\xA9/\xF0\x9F\x98\x80\n");
    const auto again = Read(Write(*value));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *value);
}

TEST(JsonText, DeepNestingIsRefusedNotACrash) {
    const std::string deep(100000, '[');
    EXPECT_FALSE(Read(deep));
}

}  // namespace
