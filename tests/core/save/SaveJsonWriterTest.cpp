#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "core/save/SaveJsonWriter.h"
#include "engine/json/JsonText.h"

namespace {

using Engine::Json::Value;

// The save writer's shortcuts must not change a byte of the engine's form, except
// where the engine's form would not read back (64-bit integers, negative zero).
TEST(SaveJsonWriter, WritesTheEngineWritersFormWhereThatReadsBack) {
    Engine::Json::Object nested;
    nested.Set("inner \"quoted\"", Value(std::int32_t{-3}));
    nested.Set("list", Value(Engine::Json::Array{Value(1.5f), Value("x"), Value(nullptr), Value(false)}));
    const Value values[] = {
        Value(std::int32_t{0}),
        Value(std::int32_t{-1}),
        Value(std::int32_t{INT_MIN}),
        Value(std::int32_t{INT_MAX}),
        Value(std::int64_t{1672531200000}),
        Value(std::int64_t{999999999999999}),  // the largest the engine's form keeps exactly
        Value(0.1f),
        Value(2.0f),
        Value(1.0e-7f),
        Value(3.0e38f),
        Value(""),
        Value("plain text with spaces ~ and {braces}"),
        Value("quote \" and backslash \\"),
        Value("tab\t newline\n del\x7f nul-free \x01"),
        Value("caf\xC3\xA9 \xF0\x9F\x98\x80"),
        Value("broken utf-8 \xC3"),
        Value(true),
        Value(nullptr),
        Value(std::move(nested)),
    };
    for (const Value& value : values) EXPECT_EQ(ZBCore::WriteSaveJson(value), Engine::Json::Write(value));
}

TEST(SaveJsonWriter, KeepsEveryDigitOfLongsAndTheSignOfZero) {
    const Value list(Engine::Json::Array{Value(std::int64_t{1'000'000'000'000'000}),
                                         Value(std::int64_t{9007199254740993}), Value(std::int64_t{INT64_MIN}),
                                         Value(-0.0f)});
    EXPECT_EQ(ZBCore::WriteSaveJson(list), "[1000000000000000, 9007199254740993, -9223372036854775808, -0.0]");
    // The engine's form, which older saves hold: the first token is not even readable
    // by the engine's own reader.
    EXPECT_EQ(Engine::Json::Write(list), "[1E+15, 9.00719925474099E+15, -9.22337203685478E+18, -0]");
    EXPECT_FALSE(Engine::Json::Read(Engine::Json::Write(list)));
}

}  // namespace
