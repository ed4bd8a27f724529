// The quick content reader against nlohmann's parser: the same tree (kinds, member
// order, duplicates) for everything it takes, and a refusal for everything else, which
// ParseContent then hands to nlohmann's parser unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "engine/content/ContentText.h"
#include "engine/content/StrictContentParser.h"
#include "engine/log/Log.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::ContentValue;

// Equal down to the value kinds: nlohmann's == calls 1 (unsigned) and 1 (signed) equal.
::testing::AssertionResult SameTree(const ContentValue& a, const ContentValue& b, const std::string& at = "$") {
    // Settled before anything else, so past this point both sides are of one kind and the calls on
    // b need no test of their own.
    if (a.type() != b.type()) {
        return ::testing::AssertionFailure() << at << ": " << a.type_name() << " against " << b.type_name();
    }
    if (a.is_object()) {
        // The sizes have to agree first: the loop below watches only a's end and would walk off
        // the end of a shorter b.
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": member counts differ";
        auto other = b.begin();
        for (auto it = a.begin(); it != a.end(); ++it, ++other) {
            // Members are compared by position and never looked up by key, so the same members met
            // in another order count as a difference.
            if (it.key() != other.key())
                return ::testing::AssertionFailure() << at << ": " << it.key() << " against " << other.key();
            // The first mismatch ends the walk and carries its path. In {"b": 1, "a": 2, "c":
            // {"z": [1, {"y": null}]}} the null sits at $.c.z[1].y.
            if (auto same = SameTree(it.value(), other.value(), at + "." + it.key()); !same) return same;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": lengths differ";
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (auto same = SameTree(a[i], b[i], at + "[" + std::to_string(i) + "]"); !same) return same;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_number_float()) {
        // Bit for bit: -0.0 and 0.0 differ here.
        const double x = a.get<double>();
        const double y = b.get<double>();
        // Doubles that compare equal can differ in bits only as the two zeros, which the sign test
        // tells apart.
        if (std::signbit(x) != std::signbit(y) || x != y)
            return ::testing::AssertionFailure() << at << ": " << x << " against " << y;
        return ::testing::AssertionSuccess();
    }
    // What is left here, such as null, booleans, strings and integers, has no rounding, and the
    // kinds already match, so plain equality is enough.
    if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " against " << b.dump();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ReadsAsNlohmann(const std::string& text) {
    ContentValue quick;
    // A refusal fails here even where nlohmann would take the text, so this helper suits only text
    // the quick reader itself must handle.
    if (!Engine::ParseStrictContent(text, Engine::kMaxContentDepth, quick)) {
        return ::testing::AssertionFailure() << "refused " << text;
    }
    // Should nlohmann's parser throw here, the quick reader has taken a text that nlohmann
    // refuses, and the exception fails the test.
    return SameTree(quick, ContentValue::parse(text));
}

// Nested(3) gives "[[[]]]": the depth is the number of arrays open at once, and the innermost is
// empty.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(StrictContentParser, EveryShippedContentFileReadsAsNlohmannReadsIt) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TestSupport::SourceDir() / "content")) {
        if (entry.path().extension() != ".json") continue;
        const std::optional<std::string> text = Engine::ReadTextFile(entry.path().string());
        ASSERT_TRUE(text) << entry.path();
        EXPECT_TRUE(ReadsAsNlohmann(*text)) << entry.path();
        ++files;
    }
    // With no .json file under the folder the loop would compare nothing and still pass; the count
    // rules that out.
    EXPECT_GT(files, 0) << "the content folder was not found";
}

TEST(StrictContentParser, ValueKindsTextAndDuplicatesMatchNlohmann) {
    // The integers sit on the edges of the 64-bit kinds: 9223372036854775808 is one past the
    // largest signed value, so it has to come back unsigned. 9007199254740993.0 is 2^53 + 1, which
    // no double holds; it lies halfway between two doubles and has to round to the even one,
    // 9007199254740992. 10^22 is the last power of ten that a double holds exactly, hence 1e22
    // beside 1e23.
    const char* const cases[] = {
        "0",
        "-0",
        "7",
        "-7",
        "18446744073709551615",
        "-9223372036854775808",
        "9223372036854775808",
        "0.5",
        "-0.0",
        "1e-5",
        "1E+2",
        "2.5e3",
        "0.1",
        "1.7976931348623157e308",
        "123456789012345678.5",
        // Around the quick decimal path's limits.
        "0.096",
        "100.5",
        "4.35",
        "-0e5",
        "0.000",
        "1e22",
        "1e23",
        "1e-22",
        "123.456e-20",
        "25e-1",
        "9007199254740993.0",
        "9007199254740992e-22",
        "1.00000000000000000000001",
        "true",
        "false",
        "null",
        R"("")",
        R"("plain")",
        R"("\" \\ \/ \b \f \n \r \t")",
        R"("\u0000 \u00e9 \u20AC \uD83D\uDE00")",
        "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xED\x9F\xBF \xEF\xBF\xBF \xF4\x8F\xBF\xBF\"",
        // Stops at each place of an eight-byte word.
        R"("abcdefg")",
        R"("abcdefgh")",
        R"("abcdefghi")",
        R"("abcdefgh\nijklmnopq")",
        R"("abcdefghijklmno\"p")",
        "\"abcdefghijk\xC3\xA9lmnopqrs\"",
        "[\n        \t 1,\n                 2\r\n]",
        "[]",
        "{}",
        "[[], {}, [{}]]",
        " \t\r\n[ 1 , 2 ]\n ",
        R"({"b": 1, "a": 2, "c": {"z": [1, {"y": null}]}})",
        R"({"a": 1, "b": 2, "a": {"x": 3}})",
        R"({"a": {"x": 1}, "a": [2]})",
        R"([{"k": 1, "k": 2}, {"k": 3}])",
    };
    for (const char* text : cases) EXPECT_TRUE(ReadsAsNlohmann(text)) << text;
    // Past the size where repeated keys are found through an index, and around it.
    for (const int members : {31, 32, 33, 1000}) {
        std::string object = "{";
        for (int i = 0; i < members; ++i) {
            // At i = 6 the key is k3 again, now with the value 6 where i = 3 wrote 3. Both readers
            // have to agree on which value stays and on the place the member keeps.
            const int key = i % 7 == 6 ? i / 2 : i;  // every seventh repeats an earlier key
            object += (i ? ", \"k" : "\"k") + std::to_string(key) + "\": " + std::to_string(i);
        }
        object += "}";
        EXPECT_TRUE(ReadsAsNlohmann(object)) << members << " members";
    }
    // Exactly the greatest depth is still taken; the refusal test below goes one level further.
    EXPECT_TRUE(ReadsAsNlohmann(Nested(Engine::kMaxContentDepth)));
}

TEST(StrictContentParser, DecimalsRoundAsNlohmannRoundsThem) {
    // Seeded decimals of every length around the quick path's limits (16 digits, 10^22).
    std::mt19937_64 random(7);
    // All the numbers go into one array, so a mismatch is reported with its index, as in $[123].
    std::string text = "[";
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 20);
        std::string number = random() % 2 ? "-" : "";
        // The first digit is 1 to 9, because JSON allows no leading zero before another digit.
        number += static_cast<char>('1' + random() % 9);
        for (int d = 1; d < digits; ++d) number += static_cast<char>('0' + random() % 10);
        // The point goes in 0 to digits - 1 places from the end, so a digit always stands before
        // it. "-472" with 2 becomes "-4.72"; with 0 it becomes "-472.", which the next line
        // completes to "-472.0".
        if (random() % 2) number.insert(number.size() - static_cast<std::size_t>(random() % digits), ".");
        if (number.back() == '.') number += '0';
        // Exponents run from -30 to 30, which crosses 10^22 in both directions.
        if (random() % 2) number += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
        if (number.find_first_of(".e") == std::string::npos) number += ".5";  // integers past 64 bits are refused
        text += (i ? "," : "") + number;
    }
    text += "]";
    EXPECT_TRUE(ReadsAsNlohmann(text));
}

TEST(StrictContentParser, RefusesWhatItDoesNotTakeAndParseContentKeepsNlohmannsAnswer) {
    struct Case {
        std::string text;
        // The quick reader has to refuse every case; this flag says only whether ParseContent
        // still comes back with a value.
        bool nlohmannTakes;
    };
    // 400 nines and -2e308 lie beyond the largest double, about 1.8e308, so nlohmann refuses them
    // too. 18446744073709551616 is only one past the unsigned range, and nlohmann falls back to a
    // double for it.
    const Case cases[] = {
        {"", false},
        {" ", false},
        {"[1,]", false},
        {"{\"a\":1,}", false},
        {"[1 2]", false},
        {"01", false},
        {"1.", false},
        {".5", false},
        {"1e", false},
        {"-", false},
        {"+1", false},
        {"tru", false},
        {"nul", false},
        {"[1]x", false},
        {"{\"a\" 1}", false},
        {"{1: 2}", false},
        {"\"open", false},
        {"\"a\x01\"", false},
        {R"("\x")", false},
        {R"("\u12")", false},
        {R"("\uD800")", false},
        {R"("\uDC00")", false},
        {R"("\uD800\u0041")", false},
        {"\"abcdefghij\x01klmnopqrstu\"", false},
        {"\"abcdefghij\xFFklmnopqrstu\"", false},
        {"\"abcdefghijklmnop", false},
        {"\"\xC0\x80\"", false},
        {"\"\xED\xA0\x80\"", false},
        {"\"\xF4\x90\x80\x80\"", false},
        {"\"\xC3\"", false},
        {"[1e999]", false},
        {"[-2e308]", false},
        {std::string(400, '9'), false},
        {Nested(Engine::kMaxContentDepth + 1), false},
        {std::string(1000, '{'), false},
        // Taken by nlohmann: a byte order mark, integers past 64 bits, underflow.
        {"\xEF\xBB\xBF[1]", true},
        {"18446744073709551616", true},
        {"-9223372036854775809", true},
        {"[1e-999]", true},
    };
    Engine::LogCapture capture;
    for (const Case& c : cases) {
        ContentValue quick;
        // ASSERT_NO_THROW yields no value, so the answer leaves through this variable. It starts
        // as true so that only a refusal actually returned can satisfy the check below.
        bool taken = true;
        ASSERT_NO_THROW(taken = Engine::ParseStrictContent(c.text, Engine::kMaxContentDepth, quick)) << c.text;
        EXPECT_FALSE(taken) << c.text;
        const std::optional<ContentValue> parsed = Engine::ParseContent(c.text, "probe.json");
        ASSERT_EQ(parsed.has_value(), c.nlohmannTakes) << c.text;
        if (parsed) {
            // Kinds are compared as well, so an integer past 64 bits has to arrive as the same
            // float that a direct parse gives.
            EXPECT_TRUE(SameTree(*parsed, ContentValue::parse(c.text))) << c.text;
        }
    }
}

}  // namespace
