// Hostile content: bytes that are no JSON, numbers beyond range, nesting far past any
// authored file, huge values in messages, and number fields with a range. Every case
// logs one line naming the file (and the field, where there is one) and carries on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentReader.h"
#include "engine/content/ContentText.h"
#include "engine/content/Resources.h"
#include "engine/log/Log.h"
#include "tests/engine/content/ContentTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace ContentTest;

// Builds depth copies of open, then inner, then depth copies of close, so Nested(2, "[", "1", "]")
// gives "[[1]]". It loops instead of recursing because callers ask for 100000 levels.
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// Walks the text one character at a time, taking the length from the lead byte and then requiring
// that many continuation bytes of the form 10xxxxxx. For 0xC3, lead >> 5 is 6, so one continuation
// byte must follow. It exists to catch a character that was cut in half.
bool IsValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        // A sequence that runs past the end was cut off; returning here also keeps the loop below
        // inside the string.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

// One text that the parser must refuse. The text is a std::string, not a pointer, because several
// cases are built at run time and run to 100000 characters or more.
struct ParseCase {
    const char* name;
    std::string text;
    const char* fragment;  // in the one error line
};

// Prints the name alone, since a failure report would otherwise include the huge text.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

class ParseContentNeverThrows : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseContentNeverThrows, RefusesWithOneLineNamingTheFileAndPlace) {
    const ParseCase& c = GetParam();
    Engine::LogCapture capture;
    std::optional<Engine::ContentValue> value;
    // The value is declared outside the macro so that it can be examined afterwards. A parser
    // exception that escaped would fail here instead of ending the test with no result to check.
    ASSERT_NO_THROW(value = Engine::ParseContent(c.text, "scenes/Probe.json"));
    EXPECT_FALSE(value.has_value());
    const std::vector<Engine::LogLine> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    // With a start position of 0, rfind can match only at the very beginning, so this tests that
    // the message starts with the file name.
    EXPECT_EQ(lines[0].message.rfind("scenes/Probe.json: ", 0), 0u) << lines[0].message;
    EXPECT_NE(lines[0].message.find(c.fragment), std::string::npos) << lines[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseContentNeverThrows,
    ::testing::Values(
        ParseCase{"Empty", "", "malformed JSON at line 1"},
        ParseCase{"Truncated", "{\"objects\": [\n  {\"name\": ", "malformed JSON at line 2"},
        ParseCase{"BeyondDouble", "{\"objects\": [\n  {\"position\": [1e999, 0, 0]}]}",
                  "number out of range at line 2, column 17: number overflow parsing '1e999'"},
        ParseCase{"BeyondDoubleNegative", "[-2e308]", "number out of range at line 1, column 2"},
        ParseCase{"HugeInteger", "[" + std::string(400, '9') + "]", "number out of range"},
        ParseCase{"LoneSurrogate", R"(["\uD800"])", "malformed JSON"},
        ParseCase{"InvalidUtf8", "[\"\xff\xfe\"]", "malformed JSON"},
        ParseCase{"DeepLists", Nested(100000, "[", "", "]"), "nested deeper than 128 levels at line 1, column 129"},
        ParseCase{"DeepChildren", "{\"objects\": [" + Nested(100000, R"({"name": "a", "children": [)", "", "]}") + "]}",
                  "nested deeper than 128 levels"},
        ParseCase{"DeepUnclosed", std::string(100000, '{'), "nested deeper than 128 levels"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(ParseContentLimits, BracketsInStringsDoNotCountAndTheLimitItselfParses) {
    Engine::LogCapture capture;
    // The innermost value is a string full of brackets with an escaped quote among them. A depth
    // count that looked inside strings, or took \" for the end of one, would refuse this text.
    const std::string deepest = Nested(Engine::kMaxContentDepth, "[", R"("[[[{{{\"[")", "]");
    EXPECT_TRUE(Engine::ParseContent(deepest, "limit.json").has_value());
    // One more list around the same text is the smallest step past the limit.
    EXPECT_FALSE(Engine::ParseContent("[" + deepest + "]", "beyond.json").has_value());
    // 1e308 is just below the largest double, about 1.8e308, so it must not be taken for an
    // overflow.
    EXPECT_TRUE(Engine::ParseContent("[1e308, -1e-999]", "small.json").has_value()) << "underflow is just zero";
    // Only beyond.json may have logged; the two accepted texts must stay silent.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
}

TEST(DescribeValue, ShowsAShortPrefixWithoutWalkingTheWholeValue) {
    // A value far deeper than any parse allows, and a megabyte of text with a
    // multi-byte character across the cut.
    const Engine::ContentValue deep = Engine::ContentValue::parse(Nested(100000, "[", "1", "]"));
    // The result is 48 characters of the value and then "...", 51 in all. Walking the value
    // recursively to print it would need 100000 stack frames.
    const std::string described = Engine::ContentReader::Describe(deep);
    EXPECT_EQ(described, std::string(48, '[') + "...");

    // The opening quote and 46 letters fill 47 bytes, so the two-byte character takes bytes 48 and
    // 49 and a plain cut after 48 bytes would split it.
    const Engine::ContentValue text(std::string(46, 'a') + "\xC3\xA9" + std::string(1 << 20, 'b'));
    const std::string shown = Engine::ContentReader::Describe(text);
    // An upper bound, not an exact size, because the cut may move back to avoid splitting the
    // character.
    EXPECT_LE(shown.size(), 51u);
    EXPECT_TRUE(IsValidUtf8(shown)) << shown;
    EXPECT_EQ(shown.substr(0, 47), "\"" + std::string(46, 'a'));

    EXPECT_EQ(Engine::ContentReader::Describe(Engine::ContentValue::parse(R"({"a": [1, 2.5, "x"], "b": null})")),
              R"({"a":[1,2.5,"x"],"b":null})")
        << "short values read as compact JSON";
}

class ContentLimits : public TestSupport::WorldFixture {
protected:
    ContentLimits() { RegisterTypes(); }
};

TEST_F(ContentLimits, ABrokenAssetIsNamedOnceAndStaysAbsent) {
    Engine::LogCapture capture;
    WriteResource("Configs/Tuning", "{\n  \"label\": \"x\",\n  \"settings\": {\"speed\": 1e999}\n}");
    EXPECT_EQ(Engine::Resources::Load<Tuning>("Configs/Tuning"), nullptr);
    EXPECT_EQ(Engine::Resources::Load<Tuning>("Configs/Tuning"), nullptr);
    // Asks for the same file as a template: the failed read is remembered for the file, not for
    // the type it was requested as, so this adds no second line.
    EXPECT_FALSE(Engine::Resources::LoadTemplate("Configs/Tuning"));
    const std::vector<Engine::LogLine> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u) << "logged when first read, not at every use";
    EXPECT_NE(lines[0].message.find("resources/Configs/Tuning.json: number out of range at line 3"), std::string::npos)
        << lines[0].message;
}

TEST_F(ContentLimits, ChildrenNestedTooDeepAreLeftOutBelowTheLimit) {
    Engine::LogCapture capture;
    // Forty objects called "Level" inside one another with "Leaf" in the innermost, so the leaf
    // lies 40 steps below the top, well past the limit of 32.
    const std::string tree = Nested(40, R"({"name": "Level", "children": [)", R"({"name": "Leaf"})", "]}");
    Engine::Scene* scene = GetWorld().LoadSceneFromText("Deep", R"({"objects": [)" + tree + "]}");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Find("Leaf"), nullptr);
    const std::vector<Engine::LogLine> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].message.find("Deep (inline): object \"Level\": children nested deeper than 32 objects"),
              std::string::npos)
        << lines[0].message;
    int depth = 0;
    // Follows the first child down from the top and counts the steps. A depth of 32 therefore
    // means 33 objects in the chain, the top one being at depth 0.
    for (Engine::Transform* at = &Find("Level")->GetTransform(); at->ChildCount() > 0; at = &at->GetChild(0)) ++depth;
    EXPECT_EQ(depth, 32);
}

TEST_F(ContentLimits, TheDepthLimitCountsAcrossTemplates) {
    Engine::LogCapture capture;
    // Neither file passes the limit alone. With the top at depth 0, the "Level" objects take
    // depths 0 to 19 and the floors would take 20 to 39, with "Roof" at 40, so the limit falls
    // inside the template and the message names the template's file.
    WriteResource("Prefabs/Tall", Nested(20, R"({"name": "Floor", "children": [)", R"({"name": "Roof"})", "]}"));
    const std::string tree = Nested(20, R"({"name": "Level", "children": [)", R"({"template": "Prefabs/Tall"})", "]}");
    ASSERT_NE(GetWorld().LoadSceneFromText("Tower", R"({"objects": [)" + tree + "]}"), nullptr);
    EXPECT_EQ(Find("Roof"), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                                 "resources/Prefabs/Tall.json: object \"Floor\": children "
                                 "nested deeper than 32 objects"));
}

// The defaults lie inside the ranges registered below and differ from the accepted values tested,
// so a kept default can be told from a value that was read.
struct Limited {
    float speed = 5.0f;
    int lanes = 3;
    double ratio = 0.5;
};

TEST_F(ContentLimits, RangedFieldsKeepTheirDefaultOutsideTheRange) {
    // Both ends belong to the range: the first case uses 100, 1 and 0 and expects no error.
    Engine::RegisterRecord<Limited>("TestLimited")
        .Field("speed", &Limited::speed, Engine::Range(1.0f, 100.0f))
        .Field("lanes", &Limited::lanes, Engine::Range(1, 5))
        .Field("ratio", &Limited::ratio, Engine::Range(0.0, 1.0));
    struct Case {
        const char* json;
        Limited expected;
        // In the order in which they are logged, as they are compared index by index.
        std::vector<std::string> errors;
    };
    // The third case separates two checks. 1e39 does not fit in a float, whose largest value is
    // about 3.4e38, so speed fails before its range matters; 1e300 is a fine double, so ratio
    // fails on its range instead.
    const std::vector<Case> cases = {
        {R"({"speed": 100, "lanes": 1, "ratio": 0})", {100.0f, 1, 0.0}, {}},
        {R"({"speed": 0, "lanes": 6, "ratio": -0.25})",
         {5.0f, 3, 0.5},
         {"field speed: 0 is outside 1 to 100 - keeping 5", "field lanes: 6 is outside 1 to 5 - keeping 3",
          "field ratio: -0.25 is outside 0 to 1 - keeping 0.5"}},
        {R"({"speed": 1e39, "ratio": 1e300})",
         {5.0f, 3, 0.5},
         {"field speed: expected a number within the range of a float, got 1e+39",
          "field ratio: 1e+300 is outside 0 to 1 - keeping 0.5"}},
        {R"({"speed": -5, "lanes": "many"})", {5.0f, 3, 0.5}, {"field speed: -5 is outside", "field lanes: expected"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Assets are cached by path, so each case needs a path of its own or it would get the
        // record read by the first.
        const std::string path = "Configs/Limited" + std::to_string(i);
        WriteResource(path, cases[i].json);
        // Created anew in each round, so the count below covers this case alone.
        Engine::LogCapture capture;
        const std::shared_ptr<Limited> read = Engine::Resources::Load<Limited>(path);
        ASSERT_NE(read, nullptr) << cases[i].json;
        // Exact comparison is sound because the expected values, such as 100, 5 and 0.5, have
        // exact binary forms.
        EXPECT_EQ(read->speed, cases[i].expected.speed) << cases[i].json;
        EXPECT_EQ(read->lanes, cases[i].expected.lanes) << cases[i].json;
        EXPECT_EQ(read->ratio, cases[i].expected.ratio) << cases[i].json;
        const std::vector<Engine::LogLine> lines = capture.Lines();
        ASSERT_EQ(lines.size(), cases[i].errors.size()) << cases[i].json;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            EXPECT_NE(lines[k].message.find("resources/" + path + ".json: " + cases[i].errors[k]), std::string::npos)
                << lines[k].message;
        }
    }
}

}  // namespace
