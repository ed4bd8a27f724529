// What the save writer writes, the reader reads: every value kind, set through the
// typed setters or as a raw value, survives a save and a reload exactly.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "core/save/SaveJsonReader.h"
#include "core/save/SaveJsonWriter.h"
#include "engine/json/JsonText.h"
#include "engine/log/Log.h"
#include "engine/text/Utf8.h"
#include "tests/core/save/SaveTestBuckets.h"

namespace {

using Engine::Json::Value;

// Comparing bits tells apart what == does not: 0.0f and -0.0f are equal as floats, but their bits
// are 0x00000000 and 0x80000000.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Floats that are easy to get wrong; the random ones are added per round.
std::vector<float> EdgeFloats() {
    return {0.0f,
            -0.0f,
            std::numeric_limits<float>::denorm_min(),
            -std::numeric_limits<float>::denorm_min(),
            FLT_MIN,
            FLT_MAX,
            -FLT_MAX,
            FLT_EPSILON,
            0.1f,
            2.0f,
            -3.0f,
            16777217.0f,  // rounds to 2^24
            2147483648.0f,
            1e10f,
            1e15f,
            1e16f,
            1e20f,
            -1e20f,
            3e38f,
            static_cast<float>(1e-38),
            static_cast<float>(1e-45)};
}

std::vector<std::int64_t> EdgeLongs() {
    // The values sit on both sides of limits where a format or type may change: the 32-bit range,
    // 15 against 16 decimal digits, and 2^53 + 1, which a double would round.
    return {0,
            -1,
            INT32_MIN,
            INT32_MAX,
            std::int64_t{INT32_MAX} + 1,
            std::int64_t{INT32_MIN} - 1,
            999'999'999'999'999,
            1'000'000'000'000'000,
            -1'000'000'000'000'000,
            1'234'567'890'123'456,
            9'007'199'254'740'993,
            1'000'000'000'000'000'000,
            INT64_MAX,
            INT64_MIN};
}

// A finite float with random bits: every exponent, denormals included.
float RandomFloat(std::mt19937_64& random) {
    // Draws again on NaN or infinity. Those need all eight exponent bits set, about one draw in
    // 256, so the loop rarely repeats.
    while (true) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(value)) return value;
    }
}

// Valid UTF-8 from every range: control characters (NUL too), quotes and
// backslashes, two-, three- and four-byte sequences.
std::string RandomText(std::mt19937_64& random) {
    // The gap from 0xD800 to 0xDFFF holds the surrogates, which are not valid in UTF-8. The quote
    // and the backslash have ranges of their own so that they turn up often.
    static constexpr char32_t kRanges[][2] = {{0x00, 0x1F},  {0x20, 0x7E},    {'"', '"'},       {'\\', '\\'},
                                              {0x7F, 0x7FF}, {0x800, 0xD7FF}, {0xE000, 0xFFFF}, {0x10000, 0x10FFFF}};
    std::string text;
    // Lengths run from 0 to 11 characters, so empty texts, and empty member names in RandomValue,
    // are covered as well.
    const int length = static_cast<int>(random() % 12);
    for (int i = 0; i < length; ++i) {
        const auto& range = kRanges[random() % std::size(kRanges)];
        // Both ends of a range are included, hence the + 1. For the quote the modulus is 1, which
        // always gives the quote itself.
        Engine::Utf8::Append(text, range[0] + static_cast<char32_t>(random() % (range[1] - range[0] + 1)));
    }
    return text;
}

// A raw value tree as a bucket table may hold it (numbers of every kind, texts,
// booleans, null, arrays and objects), up to `depth` levels deep.
Value RandomValue(std::mt19937_64& random, int depth) {
    // At depth 0 only cases 0 to 6 can be drawn, so no further array or object is opened and the
    // recursion ends.
    switch (random() % (depth > 0 ? 9 : 7)) {
        case 0:
            return Value(static_cast<std::int32_t>(random()));
        case 1: {
            const std::vector<std::int64_t> edges = EdgeLongs();
            // Half of the draws take an edge value, since a random 64-bit number would almost
            // never land on one.
            return Value(random() % 2 ? edges[random() % edges.size()] : static_cast<std::int64_t>(random()));
        }
        case 2: {
            const std::vector<float> edges = EdgeFloats();
            return Value(random() % 2 ? edges[random() % edges.size()] : RandomFloat(random));
        }
        case 3:
            return Value(RandomText(random));
        case 4:
            return Value(random() % 2 == 0);
        case 5:
            return Value();
        case 6:
            // A text made of digits has to come back as a text and must not be turned into a
            // number.
            return Value(std::to_string(static_cast<std::int64_t>(random())));
        case 7: {
            Engine::Json::Array array;
            for (int i = static_cast<int>(random() % 4); i > 0; --i) array.push_back(RandomValue(random, depth - 1));
            return Value(std::move(array));
        }
        default: {
            Engine::Json::Object object;
            for (int i = static_cast<int>(random() % 4); i > 0; --i) {
                object.Set(RandomText(random), RandomValue(random, depth - 1));
            }
            return Value(std::move(object));
        }
    }
}

// The exact 64-bit value of an integer kind.
std::optional<std::int64_t> Whole(const Value& value) {
    // Get gives a null pointer when the value is of another kind. A float therefore yields nullopt
    // here, even a whole one such as 2.0f.
    if (const std::int32_t* number = value.Get<std::int32_t>()) return *number;
    if (const std::int64_t* number = value.Get<std::int64_t>()) return *number;
    return std::nullopt;
}

// Read back as written, allowing only the format's documented change of kind: a
// whole float comes back as an integer and a 64-bit integer that fits 32 bits as a
// 32-bit one, with exactly the same value.
::testing::AssertionResult SameSaved(const Value& written, const Value& read, const std::string& path = "$") {
    // Calls itself for the elements of arrays and objects and extends path on the way, so a
    // failure names the exact place, for example $.a[2].
    if (const float* number = written.Get<float>()) {
        // If it is still a float, every bit must match. A mismatch falls through to the failure
        // below.
        if (const float* back = read.Get<float>()) {
            if (Bits(*back) == Bits(*number)) return ::testing::AssertionSuccess();
        } else if (const std::optional<std::int64_t> whole = Whole(read)) {
            // 2.0f read back as 2 passes. -0.0f read back as 0 fails, because its sign bit is set
            // while 0 < 0 is false, so negative zero has to stay a float.
            if (std::signbit(*number) == (*whole < 0) && static_cast<double>(*whole) == static_cast<double>(*number))
                return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << path << ": the float " << *number << " came back as " << ZBCore::WriteSaveJson(read);
    }
    if (const std::optional<std::int64_t> whole = Whole(written)) {
        // Compares the numbers whatever their width, so a 64-bit 5 may return as a 32-bit 5. An
        // integer that returns as a float gives nullopt and fails.
        if (Whole(read) == whole) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << path << ": " << *whole << " came back as " << ZBCore::WriteSaveJson(read);
    }
    if (const Engine::Json::Array* array = written.AsArray()) {
        const Engine::Json::Array* back = read.AsArray();
        // The sizes are compared first, which keeps the index into the second array within range.
        if (!back || back->size() != array->size()) {
            return ::testing::AssertionFailure() << path << ": the array came back as " << ZBCore::WriteSaveJson(read);
        }
        for (std::size_t i = 0; i < array->size(); ++i) {
            ::testing::AssertionResult same = SameSaved((*array)[i], (*back)[i], path + "[" + std::to_string(i) + "]");
            if (!same) return same;
        }
        return ::testing::AssertionSuccess();
    }
    if (const Engine::Json::Object* object = written.AsObject()) {
        const Engine::Json::Object* back = read.AsObject();
        if (!back || back->Size() != object->Size()) {
            return ::testing::AssertionFailure() << path << ": the object came back as " << ZBCore::WriteSaveJson(read);
        }
        // Both objects are walked in step, so the order of members counts as well as their names.
        // The equal sizes checked above keep this iterator from passing the end.
        auto it = back->begin();
        for (const auto& [key, member] : *object) {
            if (it->first != key) return ::testing::AssertionFailure() << path << ": member order or name changed";
            ::testing::AssertionResult same = SameSaved(member, it->second, path + "." + key);
            if (!same) return same;
            ++it;
        }
        return ::testing::AssertionSuccess();
    }
    // Texts, booleans and null are left at this point, and they must be equal in kind and value.
    if (written == read) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << ": " << ZBCore::WriteSaveJson(written) << " came back as "
                                         << ZBCore::WriteSaveJson(read);
}

TEST(SaveDataRoundTrip, TheWritersTextReadsBackAsWritten) {
    for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
        // A fresh generator for each seed means a failing seed can be run alone without the ones
        // before it.
        std::mt19937_64 random(seed);
        const Value value = RandomValue(random, 4);
        const std::string text = ZBCore::WriteSaveJson(value);
        Engine::Json::ReadError error;
        const std::optional<Value> read = ZBCore::ReadSaveJson(text, &error);
        // ASSERT, because read is dereferenced next. The message carries the seed and the text
        // needed to reproduce the failure.
        ASSERT_TRUE(read) << "seed " << seed << ": " << text << " is unreadable: " << error.message;
        ASSERT_TRUE(SameSaved(value, *read)) << "seed " << seed << ": " << text;
        // And the text it reads as is stable.
        EXPECT_EQ(ZBCore::WriteSaveJson(*read), ZBCore::WriteSaveJson(*ZBCore::ReadSaveJson(text))) << text;
    }
}

TEST(SaveDataRoundTrip, EveryValueKindSurvivesSaveAndReload) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937_64 random(seed);
        // Each seed gets its own fixture, so values stored in one round cannot hide a loss in the
        // next.
        SaveTest::Fixture fixture;

        std::vector<int> ints{0, -1, INT_MIN, INT_MAX};
        std::vector<float> floats = EdgeFloats();
        std::vector<std::int64_t> longs = EdgeLongs();
        // The last text is a single NUL character. It is built by length because a plain literal
        // would end at the NUL and be empty.
        std::vector<std::string> texts{"", "\x7f\x01\n\t\"\\/", "caf\xC3\xA9 \xF0\x9F\x98\x80", std::string(1, '\0')};
        for (int i = 0; i < 40; ++i) {
            ints.push_back(static_cast<int>(random()));
            floats.push_back(RandomFloat(random));
            longs.push_back(static_cast<std::int64_t>(random()));
            texts.push_back(RandomText(random));
        }
        std::vector<Value> raws;
        for (std::int64_t number : longs) raws.emplace_back(number);  // 64-bit integers in the table itself
        for (int i = 0; i < 30; ++i) raws.push_back(RandomValue(random, 4));
        const std::vector<bool> bools{true, false, true};
        const std::vector<std::vector<float>> nested{{}, {FLT_MAX, -0.0f}, {1e16f}};
        // The names are awkward texts too: control characters, quotes, multi-byte characters and
        // the empty string must survive as keys, not just as values.
        const std::map<std::string, float> dictionary{{texts[1], 1e20f}, {texts[2], -0.0f}, {"", FLT_MIN}};
        const std::map<std::int64_t, std::string> byLong{{INT64_MIN, texts[1]}, {INT64_MAX, ""}, {0, texts[2]}};
        {
            // The writing manager ends with this block, so everything checked afterwards has been
            // through the stored text.
            auto save = fixture.Make();
            for (std::size_t i = 0; i < ints.size(); ++i) save->SetInt("k", std::to_string(i), ints[i]);
            // The "b" prefix keeps the booleans apart from the integers in the same bucket: kb0
            // beside k0.
            for (std::size_t i = 0; i < ints.size(); ++i) save->SetBool("k", "b" + std::to_string(i), i % 3 == 0);
            for (std::size_t i = 0; i < floats.size(); ++i) save->SetFloat("fa", std::to_string(i), floats[i]);
            for (std::size_t i = 0; i < longs.size(); ++i) save->SetLong("l", std::to_string(i), longs[i]);
            for (std::size_t i = 0; i < texts.size(); ++i) save->SetString("s", std::to_string(i), texts[i]);
            // SetValue puts the value into the table in its own kind, without the conversion to
            // text that SetLong makes.
            for (std::size_t i = 0; i < raws.size(); ++i) save->SetValue("s", "raw" + std::to_string(i), raws[i]);
            save->SetList("list", "ints", ints);
            save->SetList("list", "floats", floats);
            save->SetList("list", "longs", longs);
            save->SetList("list", "texts", texts);
            save->SetList("list", "bools", bools);
            save->SetList("list", "nested", nested);
            save->SetDictionary("dict", "floats", dictionary);
            save->SetDictionary("dict", "byLong", byLong);
            ASSERT_TRUE(save->Save());
        }
        // Starts before Make so that an error during loading is counted.
        Engine::LogCapture log;
        auto save = fixture.Make();
        ASSERT_TRUE(save);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << "the bucket did not load as written";
        for (std::size_t i = 0; i < ints.size(); ++i) {
            EXPECT_EQ(save->GetInt("k", std::to_string(i), 7), ints[i]);
            // The default is the opposite of the expected value, so a lost key cannot pass by
            // accident.
            EXPECT_EQ(save->GetBool("k", "b" + std::to_string(i), i % 3 != 0), i % 3 == 0);
        }
        for (std::size_t i = 0; i < floats.size(); ++i) {
            // The typed getter must give back the exact float, even where the table holds an
            // integer after reading. 2.0f written as 2 is such a case.
            EXPECT_EQ(Bits(save->GetFloat("fa", std::to_string(i), 7.0f)), Bits(floats[i])) << floats[i];
        }
        for (std::size_t i = 0; i < longs.size(); ++i) EXPECT_EQ(save->GetLong("l", std::to_string(i), 7), longs[i]);
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(save->GetString("s", std::to_string(i), "?"), texts[i]);
        // A bucket's own table is addressed by the full key, so the sub key raw0 set under "s" is
        // looked up as sraw0.
        const ZBCore::BucketBase& bucket = *save->GetBucketForKey("s");
        for (std::size_t i = 0; i < raws.size(); ++i) {
            const Value* read = bucket.GetValue("sraw" + std::to_string(i));
            ASSERT_TRUE(read);
            EXPECT_TRUE(SameSaved(raws[i], *read));
        }
        EXPECT_EQ(save->GetList<int>("list", "ints"), ints);
        const std::vector<float> floatsBack = save->GetList<float>("list", "floats");
        // The size is asserted before the loop, which indexes the list that was read back.
        ASSERT_EQ(floatsBack.size(), floats.size());
        for (std::size_t i = 0; i < floats.size(); ++i) EXPECT_EQ(Bits(floatsBack[i]), Bits(floats[i])) << floats[i];
        EXPECT_EQ(save->GetList<std::int64_t>("list", "longs"), longs);
        EXPECT_EQ(save->GetList<std::string>("list", "texts"), texts);
        EXPECT_EQ(save->GetList<bool>("list", "bools"), bools);
        EXPECT_EQ((save->GetList<std::vector<float>>("list", "nested")), nested);
        // The comparison above treats -0.0f and 0.0f as equal, so the sign of the nested -0.0f is
        // checked separately by its bits.
        EXPECT_EQ(Bits(save->GetList<std::vector<float>>("list", "nested")[1][1]), Bits(-0.0f));
        // std::map compares values with ==, so for the -0.0f stored here this does not check the
        // sign.
        EXPECT_EQ((save->GetDictionary<std::string, float>("dict", "floats")), dictionary);
        EXPECT_EQ((save->GetDictionary<std::int64_t, std::string>("dict", "byLong")), byLong);
    }
}

// A 64-bit number of 10^15 or more in a bucket: the whole bucket (the boot count
// with it) used to be set aside on the next boot.
TEST(SaveDataRoundTrip, ABigLongBesideTheBootCountKeepsTheBucket) {
    SaveTest::Fixture fixture;
    {
        auto save = fixture.Make();
        save->SetInt("stats_boot_count", "", 41);
        // Stored with SetValue to get a bare 64-bit number in the table. SetLong would write it as
        // quoted text and leave the number path unused.
        save->SetValue("stats_session_count", "", Value(std::int64_t{10'000'000'000'000'000}));
        ASSERT_TRUE(save->Save());
    }
    // The first pass reads what the setup saved. The second reads what the first pass loaded and
    // wrote again, so the number has to survive a full cycle. The count goes 41, 42, and ends at
    // 43.
    for (int boot = 0; boot < 2; ++boot) {
        Engine::LogCapture log;
        auto save = fixture.Make();
        // A bucket that fails to load logs an error, so zero errors means it was kept.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
        EXPECT_EQ(save->GetInt("stats_boot_count", "", 0), 41 + boot);
        const Value* big = save->GetBucketForKey("stats_session_count")->GetValue("stats_session_count");
        ASSERT_TRUE(big);
        // Whole returns nullopt for a float, so this also demands that the number was read as an
        // integer.
        EXPECT_EQ(Whole(*big), 10'000'000'000'000'000);
        save->SetInt("stats_boot_count", "", 42 + boot);
        ASSERT_TRUE(save->Save());
    }
}

// What the writer made of such a number until now ("1E+16") loads again, as do the
// other forms older saves hold.
TEST(SaveDataRoundTrip, OlderStoredTextsLoad) {
    SaveTest::Fixture fixture;
    // Each key carries a different form of number, whatever kind the other tests store under it.
    // Exponent forms, a long as text and a negative zero all have to load in one bucket.
    fixture.prefs->SetString(
        "BUCKET_TEST", R"({"k":1E+16, "fa":-1E+15, "l":"1000000000000000", "s":9.00719925474099E+15, "list":-0})");
    Engine::LogCapture log;
    auto save = fixture.Make();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    const Value* big = save->GetBucketForKey("k")->GetValue("k");
    ASSERT_TRUE(big);
    // Despite its exponent, 1E+16 is a whole number that fits 64 bits, so it must be read as an
    // integer.
    EXPECT_EQ(Whole(*big), 10'000'000'000'000'000);
    EXPECT_EQ(save->GetFloat("fa", "", 0.0f), -1e15f);
    EXPECT_EQ(save->GetLong("l", "", 0), 1'000'000'000'000'000);
    EXPECT_EQ(save->GetFloat("s", "", 0.0f), 9.00719925474099e15f);
    // The default 5 would show a failed read, while -0 must give the integer 0.
    EXPECT_EQ(save->GetInt("list", "", 5), 0);
}

// JSON has no NaN or infinity: such a value is refused where it enters save data,
// with one line naming the key, and the key keeps what it held.
TEST(SaveDataRoundTrip, NonFiniteNumbersAreRefusedAndThePreviousValueKept) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    SaveTest::Fixture fixture;
    {
        auto save = fixture.Make();
        // These are the values that every refused call below must leave alone, one for each key
        // that is tried.
        save->SetFloat("fa", "", 0.5f);
        save->SetList<float>("list", "", {0.25f});
        save->SetDictionary<std::string, float>("dict", "", {{"a", 1.0f}});
        save->SetValue("s", "", Value("kept"));

        struct Case {
            const char* key;
            std::function<void()> set;
        };
        // The bad number sits at different depths: alone, as a list element, in a nested list, as
        // a dictionary value and two arrays deep in a raw value. The check therefore has to look
        // through the whole value.
        const Case cases[] = {
            {"fa", [&] { save->SetFloat("fa", "", nan); }},
            {"fa", [&] { save->SetFloat("fa", "", -inf); }},
            {"fa", [&] { save->SetFloat("fa", "", static_cast<float>(std::pow(10.0, 300.0))); }},
            {"list",
             [&] {
                 // One bad element refuses the whole list. The readable 1.0f is not stored, and
                 // the list stays {0.25f}.
                 save->SetList<float>("list", "", {1.0f, nan});
             }},
            {"list",
             [&] {
                 save->SetList<std::vector<float>>("list", "", {{1.0f}, {inf}});
             }},
            {"dict",
             [&] {
                 save->SetDictionary<std::string, float>("dict", "", {{"a", inf}});
             }},
            {"s", [&] { save->SetValue("s", "", Value(Engine::Json::Array{Value(Engine::Json::Array{Value(nan)})})); }},
        };
        for (const Case& c : cases) {
            // A new capture for each case makes the count of exactly one apply to that call alone,
            // so a nested value must not be reported once per level.
            Engine::LogCapture log;
            c.set();
            EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << c.key;
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, std::string("\"") + c.key + "\"")) << c.key;
        }
        // Saving still succeeds, since the refused numbers were kept out of the table.
        ASSERT_TRUE(save->Save());
    }
    Engine::LogCapture log;
    auto save = fixture.Make();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    // Read after a reload, so the old values are confirmed in the stored text and not just in
    // memory.
    EXPECT_EQ(save->GetFloat("fa", "", 0.0f), 0.5f);
    EXPECT_EQ(save->GetList<float>("list", ""), std::vector<float>{0.25f});
    EXPECT_EQ((save->GetDictionary<std::string, float>("dict", "")), (std::map<std::string, float>{{"a", 1.0f}}));
    EXPECT_EQ(save->GetString("s", "", ""), "kept");
}

}  // namespace
