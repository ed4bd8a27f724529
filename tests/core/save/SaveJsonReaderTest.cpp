/*
 * Pins which number texts the save reader accepts and the value each becomes, using one table of
 * readable forms and one list of refused ones.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/save/SaveJsonReader.h"

namespace {

using Engine::Json::Value;

TEST(SaveJsonReader, ReadsTheFormsOlderSavesHold) {
    struct Case {
        const char* text;
        Value expected;
    };
    // The exponent is worked out before the number is judged: 100E-2 is 100 / 100 = 1 and reads as
    // an integer, while 15E-1 would be 1.5 and is refused below.
    const Case cases[] = {
        {"1E+15", Value(std::int64_t{1'000'000'000'000'000})},
        {"-1E+15", Value(std::int64_t{-1'000'000'000'000'000})},
        {"9E+18", Value(std::int64_t{9'000'000'000'000'000'000})},
        {"-9E+18", Value(std::int64_t{-9'000'000'000'000'000'000})},
        {"1E+05", Value(std::int32_t{100000})},
        {"100E-2", Value(std::int32_t{1})},
        {"9.00719925474099E+15", Value(9.00719925474099e15f)},  // 16+ digits: read as the float it is
        {"0.100000001490116", Value(0.1f)},
        {"-0", Value(std::int32_t{0})},
        {"123456789012", Value(std::int64_t{123456789012})},
    };
    for (const Case& c : cases) {
        // Puts the text into failure messages, since all cases share the same assertions.
        SCOPED_TRACE(c.text);
        const std::optional<Value> read = ZBCore::ReadSaveJson(c.text);
        // Must stop on an empty result, because the next line dereferences it.
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, c.expected);
    }
    // Still unreadable: beyond 64 bits, not whole, not the writer's exponent form.
    for (const char* text :
         {"1E+19", "-1E+19", "1E+999", "15E-1", "1E5", "1e+15", "1E+", "E+15", "1E+1.5", "1.5E+39"}) {
        EXPECT_FALSE(ZBCore::ReadSaveJson(text)) << text;
    }
}

}  // namespace
