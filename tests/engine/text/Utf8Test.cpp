/*
 * Checks UTF-8 repair, validation, decoding and encoding against tables of byte strings. One table
 * runs each input through all three policies for ill-formed bytes; the other decodes boundary code
 * points and encodes them back to the same bytes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/text/Utf8.h"

namespace {

using Engine::Utf8::Invalid;

const std::string R = "\xEF\xBF\xBD";  // U+FFFD
const std::string S = "";              // keeps a hex escape from running into the next letter

struct Case {
    const char* what;
    std::string bytes;
    std::string maximalPart;  // under ReplaceMaximalPart
    std::string eachByte;     // under ReplaceEachByte; Reject refuses whenever this differs from `bytes`
};

TEST(Utf8, EachPolicyTreatsIllFormedSequencesByTheOneRule) {
    // The two replacing policies differ only where a sequence starts well and is cut short: E2 82
    // before "f" is one maximal part, so one U+FFFD, but two when each byte is replaced. In E0 80
    // 80 the second byte can never follow E0, so both policies give three. The strings holding a
    // nul pass their length, as a plain literal would end at it.
    const Case cases[] = {
        {"ascii and nul", std::string("a\0z", 3), std::string("a\0z", 3), std::string("a\0z", 3)},
        {"two bytes", "\xC2\x80 \xDF\xBF", "\xC2\x80 \xDF\xBF", "\xC2\x80 \xDF\xBF"},
        {"three bytes", "\xE0\xA0\x80 \xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBF",
         "\xE0\xA0\x80 \xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBF", "\xE0\xA0\x80 \xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBF"},
        {"four bytes", "\xF0\x90\x80\x80 \xF4\x8F\xBF\xBF", "\xF0\x90\x80\x80 \xF4\x8F\xBF\xBF",
         "\xF0\x90\x80\x80 \xF4\x8F\xBF\xBF"},
        {"overlong two bytes", "\xC0\x80" + S + "a\xC1\xBF", R + R + "a" + R + R, R + R + "a" + R + R},
        {"overlong three bytes", "\xE0\x80\x80" + S + "b\xE0\x9F\xBF", R + R + R + "b" + R + R + R,
         R + R + R + "b" + R + R + R},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", R + R + R + R, R + R + R + R},
        {"high surrogate", "\xED\xA0\x80", R + R + R, R + R + R},
        {"low surrogate", "\xED\xBF\xBF", R + R + R, R + R + R},
        {"above U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R, R + R + R + R},
        {"lead beyond F4", "\xF5\x80\x80\x80" + S + "c\xFF", R + R + R + R + "c" + R, R + R + R + R + "c" + R},
        {"stray continuation", "\x80" + S + "d\xBF", R + "d" + R, R + "d" + R},
        {"cut off at the end", "e\xC3", "e" + R, "e" + R},
        {"cut-off three bytes", "\xE2\x82" + S + "f", R + "f", R + R + "f"},
        {"cut-off four bytes", "\xF0\x9F\x98" + S + "g\xF0\x9F", R + "g" + R, R + R + R + "g" + R + R},
        {"new lead inside a sequence", "\xE2\xC3\xA9", R + "\xC3\xA9", R + "\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Engine::Utf8::ToWellFormed(c.bytes, Invalid::ReplaceMaximalPart), c.maximalPart);
        EXPECT_EQ(Engine::Utf8::ToWellFormed(c.bytes, Invalid::ReplaceEachByte), c.eachByte);
        // Replacement changes only ill-formed input, so an unchanged string means well formed.
        // That one flag gives the expected answer for both IsWellFormed and Reject.
        const bool wellFormed = c.eachByte == c.bytes;
        EXPECT_EQ(Engine::Utf8::IsWellFormed(c.bytes), wellFormed);
        EXPECT_EQ(Engine::Utf8::ToWellFormed(c.bytes, Invalid::Reject).has_value(), wellFormed);
    }
}

TEST(Utf8, DecodesCodePointsAndAppendsTheSameBytes) {
    // The rows sit at the edges of each encoded length, such as 0x7FF with two bytes and 0x800
    // with three, and on both sides of the surrogate gap, 0xD7FF and 0xE000.
    const struct {
        std::string bytes;
        char32_t code;
    } cases[] = {
        {"\x7F", 0x7F},
        {"\xC2\x80", 0x80},
        {"\xDF\xBF", 0x7FF},
        {"\xE0\xA0\x80", 0x800},
        {"\xED\x9F\xBF", 0xD7FF},
        {"\xEE\x80\x80", 0xE000},
        {"\xEF\xBF\xBF", 0xFFFF},
        {"\xF0\x90\x80\x80", 0x10000},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF},
    };
    for (const auto& c : cases) {
        const Engine::Utf8::Decoded decoded = Engine::Utf8::DecodeAt(c.bytes, 0, Invalid::Reject);
        EXPECT_TRUE(decoded.valid);
        EXPECT_EQ(decoded.code, c.code);
        EXPECT_EQ(decoded.length, c.bytes.size());
        std::string appended;
        Engine::Utf8::Append(appended, c.code);
        EXPECT_EQ(appended, c.bytes);
    }
    std::string replaced;
    // The first and last surrogate and the first value above 0x10FFFF have no UTF-8 form; each
    // must append exactly one U+FFFD, giving three in a row.
    for (const char32_t notScalar : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
        Engine::Utf8::Append(replaced, notScalar);
    }
    EXPECT_EQ(replaced, R + R + R);
}

}  // namespace
