/*
 * Checks how JSON is bound to the fields of a server document and written back. ParseResponse with
 * true fills the fields at once; with false it reads the header and leaves the rest until Populate
 * or GenerateHashTable needs it. What happens to an unusable value depends on where it sits: a
 * scalar field keeps its old value, an array element takes its default and a dictionary entry is
 * skipped. Most tests parse a small text and then look at the fields or at the generated table,
 * while the last one asks FindRejectedKey for the path of the first value that would be lost.
 */
#include <gtest/gtest.h>

#include "backend/documents/ServerObjectMappings.h"
#include "engine/json/JsonText.h"
#include "tests/backend/support/JsonHelpers.h"
#include "tests/backend/support/TestDocuments.h"

namespace BackendTest {
namespace {

using Engine::Json::Array;
using Engine::Json::Kind;
using Engine::Json::Object;
using Engine::Json::Value;

// A document with recognisable values, so a rejected conversion shows as "kept".
std::unique_ptr<KindsDocument> Sentinel() {
    auto document = std::make_unique<KindsDocument>();
    // A bool has no third value to serve as a marker, so false does: the rows that feed 1 and
    // "true" would turn it true if they converted.
    document->flag = false;
    document->intValue = 99;
    document->longValue = 99;
    document->floatValue = 99.0f;
    document->text = "kept";
    return document;
}

// The json text is pasted in raw after the key, so a string row brings its own quotes. The
// expected value is what the field holds after the parse, which for a rejected input is the
// sentinel.
struct ConversionCase {
    const char* key;
    const char* json;
    Value expected;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// ConversionCase; otherwise a failing row would be printed as raw bytes.
void PrintTo(const ConversionCase& row, std::ostream* out) {
    *out << row.key << " <- " << row.json << " expects " << Engine::Json::Write(row.expected);
}

class ScalarConversion : public ::testing::TestWithParam<ConversionCase> {};

// Reading the field back through the generated table lets one body serve every field by its key,
// with no switch over members. The row int_value with 3.5 becomes {"int_value": 3.5} and comes
// back as 4.
TEST_P(ScalarConversion, StoresTheConvertedValueOrKeepsTheField) {
    const ConversionCase& row = GetParam();
    auto document = Sentinel();
    document->ParseResponse(ParseObject(std::string("{\"") + row.key + "\": " + row.json + "}"), true);
    const Object table = document->GenerateHashTable(false);
    const Value* stored = table.Find(row.key);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, row.expected) << row.key << " <- " << row.json << " gave " << Engine::Json::Write(*stored);
}

// Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. A string bound
// for an integer must hold a whole integer, with spaces around it allowed, so " -7 " converts
// while "3.5" leaves 99. Values out of range leave the field alone and do not wrap.
INSTANTIATE_TEST_SUITE_P(
    Table, ScalarConversion,
    ::testing::Values(
        // 32-bit int
        ConversionCase{"int_value", "7", Value(7)}, ConversionCase{"int_value", "3.5", Value(4)},
        ConversionCase{"int_value", "2.5", Value(2)}, ConversionCase{"int_value", "-2.5", Value(-2)},
        ConversionCase{"int_value", "3e2", Value(300)}, ConversionCase{"int_value", "\"42\"", Value(42)},
        ConversionCase{"int_value", "\" -7 \"", Value(-7)}, ConversionCase{"int_value", "\"3.5\"", Value(99)},
        ConversionCase{"int_value", "\"12abc\"", Value(99)}, ConversionCase{"int_value", "\"\"", Value(99)},
        ConversionCase{"int_value", "2147483647", Value(2147483647)},
        ConversionCase{"int_value", "2147483648", Value(99)},                // 64-bit, out of range: rejected
        ConversionCase{"int_value", "-2147483648", Value(-2147483647 - 1)},  // 64-bit, in range: narrowed
        ConversionCase{"int_value", "000000000012", Value(12)},              // 12 digits: 64-bit, narrowed
        ConversionCase{"int_value", "\"2147483648\"", Value(99)}, ConversionCase{"int_value", "3e10", Value(99)},
        ConversionCase{"int_value", "true", Value(99)},
        // 64-bit int
        ConversionCase{"long_value", "7", Value(std::int64_t{7})},
        ConversionCase{"long_value", "123456789012", Value(std::int64_t{123456789012})},
        ConversionCase{"long_value", "\"12345\"", Value(std::int64_t{12345})},
        ConversionCase{"long_value", "\"-9223372036854775808\"", Value(std::numeric_limits<std::int64_t>::min())},
        ConversionCase{"long_value", "\"9223372036854775808\"", Value(std::int64_t{99})},
        ConversionCase{"long_value", "2.5", Value(std::int64_t{2})},
        ConversionCase{"long_value", "3.5", Value(std::int64_t{4})},
        ConversionCase{"long_value", "1e30", Value(std::int64_t{99})},
        ConversionCase{"long_value", "false", Value(std::int64_t{99})},
        // 32-bit float
        ConversionCase{"float_value", "7", Value(7.0f)},
        ConversionCase{"float_value", "123456789012", Value(123456789012.0f)},
        ConversionCase{"float_value", "\"2.25\"", Value(2.25f)},
        ConversionCase{"float_value", "\"1E3\"", Value(1000.0f)},
        ConversionCase{"float_value", "\"nope\"", Value(99.0f)},
        ConversionCase{"float_value", "\"1e999\"", Value(99.0f)}, ConversionCase{"float_value", "null", Value(99.0f)},
        // string
        ConversionCase{"text", "\"plain\"", Value("plain")}, ConversionCase{"text", "12", Value("12")},
        ConversionCase{"text", "123456789012", Value("123456789012")}, ConversionCase{"text", "3.5", Value("3.5")},
        ConversionCase{"text", "0.1", Value("0.1")}, ConversionCase{"text", "1e20", Value("1E+20")},
        ConversionCase{"text", "true", Value("kept")}, ConversionCase{"text", "[1]", Value("kept")},
        // bool: nothing converts
        ConversionCase{"flag", "true", Value(true)}, ConversionCase{"flag", "1", Value(false)},
        ConversionCase{"flag", "\"true\"", Value(false)}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) {
        // Keys repeat across rows and GoogleTest needs unique names, so the row index is appended,
        // as in int_value_0.
        return std::string(info.param.key) + "_" + std::to_string(info.index);
    });

// The raw field keeps parsed values without converting them, so the kind chosen by the reader
// shows. The value 12 written with twelve digits is a Long although it would fit an Int, and
// 2147483648 is a Long because it is one past the 32-bit maximum.
TEST(ServerObjectBinding, NumbersAreTypedByTheirText) {
    KindsDocument document;
    document.ParseResponse(ParseObject(R"({"raw": {"ten": 2147483647, "twelve": 000000000012, "big": 2147483648,
                                                    "dot": 1.0, "lower_e": 1e2}})"),
                           true);
    EXPECT_EQ(document.raw.Find("ten")->GetKind(), Kind::Int);
    EXPECT_EQ(document.raw.Find("twelve")->GetKind(), Kind::Long);
    EXPECT_EQ(document.raw.Find("big")->GetKind(), Kind::Long);
    EXPECT_EQ(document.raw.Find("dot")->GetKind(), Kind::Float);
    EXPECT_EQ(document.raw.Find("lower_e")->GetKind(), Kind::Float);
    // A capital E is no float marker, and as an integer the text is unreadable.
    EXPECT_FALSE(Engine::Json::Read(R"({"upper_e": 1E2})", {Engine::Json::FloatMarker::DotOrLowerE}).has_value());
}

// An element has no earlier value to fall back on, so "x", true and null each become 0. They are
// not dropped, which keeps later elements at their index.
TEST(ServerObjectBinding, ArrayElementsConvertOrTakeTheirDefault) {
    KindsDocument document;
    document.ParseResponse(ParseObject(R"({"ints": [1, "2", 3.5, "x", true, null],
                                           "jagged": [["a", 5], [], "not an array"]})"),
                           true);
    ASSERT_TRUE(document.ints.has_value());
    EXPECT_EQ(*document.ints, (std::vector<std::int32_t>{1, 2, 4, 0, 0, 0}));
    ASSERT_TRUE(document.jagged.has_value());
    ASSERT_EQ(document.jagged->size(), 3u);
    // The number 5 becomes the text "5", the same conversion that a scalar string field applies.
    EXPECT_EQ((*document.jagged)[0], (std::vector<std::string>{"a", "5"}));
    EXPECT_FALSE((*document.jagged)[1].has_value()) << "an empty inner array stays null unless empty arrays are kept";
    EXPECT_FALSE((*document.jagged)[2].has_value());
}

// An absent array and an empty one are different states here. Parsing turns [] into absent at
// every depth tried, whether in the document, in a jagged array or in a nested record.
TEST(ServerObjectBinding, EmptyArraysStayNullOnParseButAreKeptByClone) {
    const Object data = ParseObject(R"({"ints": [], "jagged": [[]], "records": [{"values": []}], "text": "x"})");
    KindsDocument parsed;
    parsed.ParseResponse(data, true);
    EXPECT_FALSE(parsed.ints.has_value());
    ASSERT_TRUE(parsed.jagged.has_value());
    EXPECT_FALSE((*parsed.jagged)[0].has_value());
    EXPECT_FALSE((*parsed.records)[0]->values.has_value());

    // A non-array counts as empty, so it leaves the field alone too.
    parsed.ParseResponse(ParseObject(R"({"ints": {"a": 1}})"), true);
    EXPECT_FALSE(parsed.ints.has_value());

    KindsDocument source;
    source.ints = std::vector<std::int32_t>{};
    // One inner array that is present but empty, a state which the parse above cannot produce from
    // [[]].
    source.jagged = std::vector<ServerArray<std::string>>{std::vector<std::string>{}};
    KindsDocument copy;
    // Clone has to carry the difference between absent and empty, so both levels are tested for
    // presence before emptiness.
    copy.Clone(source);
    ASSERT_TRUE(copy.ints.has_value());
    EXPECT_TRUE(copy.ints->empty());
    ASSERT_TRUE(copy.jagged.has_value());
    ASSERT_TRUE((*copy.jagged)[0].has_value());
    EXPECT_TRUE((*copy.jagged)[0]->empty());
}

TEST(ServerObjectBinding, NestedObjectsAreReusedAndNonObjectsCountAsEmpty) {
    KindsDocument document;
    document.ParseResponse(
        ParseObject(R"({"nested": {"number": 5, "label": "a"}, "records": [{"number": 1}, null, 7]})"), true);
    // Kept only to compare identity later: a parse that replaced the nested object would leave
    // code holding this pointer with a dangling one.
    KindsRecord* first = document.nested.get();
    ASSERT_NE(first, nullptr);

    document.ParseResponse(ParseObject(R"({"nested": {"label": "b"}})"), true);
    EXPECT_EQ(document.nested.get(), first) << "the nested object in the field is reused";
    EXPECT_EQ(document.nested->number, 5) << "keys the new JSON does not carry keep their values";
    EXPECT_EQ(document.nested->label, "b");

    ASSERT_TRUE(document.records.has_value());
    ASSERT_EQ(document.records->size(), 3u);
    EXPECT_EQ((*document.records)[0]->number, 1);
    // Inside an array, null and 7 both give a null pointer, and the size stays 3 so that positions
    // match the JSON.
    EXPECT_EQ((*document.records)[1], nullptr);
    EXPECT_EQ((*document.records)[2], nullptr);

    // A fresh document starts with no nested object, so this shows that the parse creates one even
    // from a string. An array element of the wrong kind stays null instead.
    KindsDocument other;
    other.ParseResponse(ParseObject(R"({"nested": "not an object"})"), true);
    ASSERT_NE(other.nested, nullptr) << "a non-object counts as an empty object";
    EXPECT_EQ(other.nested->number, 0);
}

TEST(ServerObjectBinding, DictionariesMergeEntriesWithTheSameRules) {
    KindsDocument document;
    // Entries set before the parse show that it merges: "old" is missing from the JSON and must
    // survive, and record "r" must keep both its address and its label.
    document.counts["old"] = 1;
    document.recordsByKey["r"] = std::make_unique<KindsRecord>();
    document.recordsByKey["r"]->label = "kept";
    KindsRecord* record = document.recordsByKey["r"].get();
    document.ParseResponse(ParseObject(R"({
        "counts": {"a": 1, "b": "2", "c": null, "d": true, "e": 2.5},
        "records_by_key": {"r": {"number": 3}, "s": {"number": 4}, "t": 5},
        "nested_counts": {"x": {"y": 1}},
        "lists_by_key": {"k": [], "l": [1, "2"], "m": "no"}})"),
                           true);
    // The null at "c" and the true at "d" add no entry, unlike array elements, which would become
    // 0. The 2.5 at "e" rounds to the even 2.
    EXPECT_EQ(document.counts, (ServerDictionary<std::int32_t>{{"old", 1}, {"a", 1}, {"b", 2}, {"e", 2}}));
    EXPECT_EQ(document.recordsByKey["r"].get(), record);
    EXPECT_EQ(record->label, "kept");
    EXPECT_EQ(record->number, 3);
    EXPECT_EQ(document.recordsByKey["s"]->number, 4);
    // Asked with contains because the index operator would add the missing key itself.
    EXPECT_FALSE(document.recordsByKey.contains("t"));
    EXPECT_EQ(document.nestedCounts["x"]["y"], 1);
    ASSERT_TRUE(document.listsByKey["k"].has_value()) << "arrays in dictionaries keep empty arrays";
    EXPECT_TRUE(document.listsByKey["k"]->empty());
    EXPECT_EQ(*document.listsByKey["l"], (std::vector<std::int32_t>{1, 2}));
    EXPECT_FALSE(document.listsByKey.contains("m"));

    // The merge reaches the inner dictionary too: "x" gains z and does not lose y.
    document.ParseResponse(ParseObject(R"({"nested_counts": {"x": {"z": 2}}})"), true);
    EXPECT_EQ(document.nestedCounts["x"], (ServerDictionary<std::int32_t>{{"y", 1}, {"z", 2}}));
}

// The round trip compares table with table, not with the input, because the table also writes
// fields that the input left out, such as the empty label of a record.
TEST(ServerObjectBinding, SerialisesEveryKindAndReadsItBack) {
    const Object data = ParseObject(R"({
        "object_id": "k1", "object_type": "test_kinds", "created_on": 1, "updated_on": 2, "deleted_on": 0,
        "flag": true, "int_value": 3, "long_value": 123456789012, "float_value": 0.5, "text": "t",
        "nested": {"number": 4, "label": "n", "values": [1]},
        "ints": [1, 2], "records": [{"number": 5}], "jagged": [["a"], ["b", "c"]],
        "counts": {"a": 1}, "records_by_key": {"r": {"number": 6}}, "nested_counts": {"x": {"y": 7}},
        "lists_by_key": {"l": [8]}, "raw": {"any": [1, "two", {"three": 3}]}})");
    KindsDocument original;
    original.ParseResponse(data, true);
    const Object table = original.GenerateHashTable(false);

    KindsDocument copy;
    copy.ParseResponse(table, true);
    EXPECT_EQ(copy.GenerateHashTable(false), table);
    // Comparing the written text also fixes the key order, number then label then values, which a
    // comparison of single fields would miss.
    EXPECT_EQ(Engine::Json::Write(*table.Find("nested")), R"({"number":4, "label":"n", "values":[1]})");
    EXPECT_EQ(Engine::Json::Write(*table.Find("records_by_key")), R"({"r":{"number":6, "label":"", "values":null}})");

    // A document that was never parsed shows the written form of unset fields: null for arrays,
    // but an empty object for nested objects and dictionaries.
    KindsDocument empty;
    const Object blank = empty.GenerateHashTable(false);
    EXPECT_TRUE(blank.Find("ints")->IsNull()) << "a null array is written as null";
    EXPECT_EQ(*blank.Find("nested"), Value(Object{})) << "a null nested object is written as an empty object";
    EXPECT_EQ(*blank.Find("counts"), Value(Object{}));
}

// Passing true filters by the uploadable mark, and the filter also works inside nested objects:
// number stays while label goes. The flag is left out as well although the JSON set it, so the
// mark decides and not whether a value is present.
TEST(ServerObjectBinding, OnlyUploadableFieldsLeaveOutTheHeader) {
    KindsDocument document;
    document.ParseResponse(ParseObject(R"({"object_id": "k1", "object_type": "test_kinds", "updated_on": 5,
                                           "int_value": 3, "text": "t", "flag": true, "nested": {"number": 4, "label": "n"}})"),
                           true);
    EXPECT_EQ(Engine::Json::Write(document.GenerateHashTable(true)),
              R"({"int_value":3, "text":"t", "nested":{"number":4}})");
}

TEST(ServerObjectBinding, TheFirstBindingOfAKeyWins) {
    KindsDocument document;
    document.ParseResponse(ParseObject(R"({"text": "words"})"), true);
    EXPECT_EQ(document.text, "words");
    EXPECT_EQ(document.intValue, 0);
    const auto* keys = ZBServer::Server::ServerObjectMappings::GetKeys(typeid(KindsDocument));
    ASSERT_NE(keys, nullptr);
    std::vector<std::string> order;
    // The keys are copied in iteration order, so front() is the first key bound. The count then
    // proves that "text" has a single entry.
    for (const auto& [key, mapping] : *keys) order.push_back(key);
    EXPECT_EQ(order.front(), "object_id") << "the base binds its keys first";
    EXPECT_EQ(std::count(order.begin(), order.end(), "text"), 1);
    EXPECT_TRUE(ZBServer::Server::ServerObjectMappings::GetUploadable(typeid(KindsDocument), "text"));
    // This agrees with the upload table, which leaves object_id out.
    EXPECT_FALSE(ZBServer::Server::ServerObjectMappings::GetUploadable(typeid(KindsDocument), "object_id"));
    // The nested type was registered along with the type that holds it.
    EXPECT_NE(ZBServer::Server::ServerObjectMappings::GetKeys(typeid(KindsRecord)), nullptr);
}

// With false, the fields outside the header stay at their defaults until something asks for them,
// so text is still empty after the first parse.
TEST(ServerObjectBinding, ParsesLazilyWithoutLosingEarlierData) {
    KindsDocument document;
    document.ParseResponse(ParseObject(R"({"object_id": "k1", "updated_on": 9, "text": "first", "int_value": 1})"),
                           false);
    EXPECT_FALSE(document.IsPopulated());
    EXPECT_EQ(document.objectID, "k1") << "the header is parsed at once";
    EXPECT_EQ(document.updatedOn, 9);
    EXPECT_EQ(document.text, "");

    // New data over data not yet parsed: the older values must not come back later.
    document.ParseResponse(ParseObject(R"({"text": "second"})"), false);
    document.Populate();
    EXPECT_EQ(document.text, "second");
    EXPECT_EQ(document.intValue, 1);

    // GenerateHashTable has to populate the document before writing; otherwise a lazily parsed
    // document would be written with its default values.
    KindsDocument serialised;
    serialised.ParseResponse(ParseObject(R"({"text": "lazy"})"), false);
    // AsString gives a pointer, so index 0 is the whole string and not its first character.
    EXPECT_EQ(serialised.GenerateHashTable(false).Find("text")->AsString()[0], "lazy");
    EXPECT_TRUE(serialised.IsPopulated());
}

}  // namespace
}  // namespace BackendTest

namespace BackendTest {
namespace {

// The strict reading names what a lenient parse would quietly drop.
TEST(ServerObjectBinding, FindRejectedKeyNamesTheFirstValueAParseWouldDrop) {
    // An empty rejected means that the parse loses nothing. Otherwise it holds the path, with dots
    // before keys and zero-based indexes in brackets.
    struct Case {
        const char* json;
        std::optional<std::string> rejected;
    };
    // Values that convert, such as "42" for an integer, are accepted, and so is null, even inside
    // ints where a parse turns it into 0. An array for "nested" is reported although a parse
    // treats it as an empty object. In the jagged row, 1 converts to text, so the first loss is
    // the {} at [1][1].
    const Case cases[] = {
        {R"({"flag": true, "int_value": "42", "float_value": 3, "text": 5, "raw": {"a": 1}})", std::nullopt},
        {R"({"flag": null, "nested": null, "ints": [1, null, 2]})", std::nullopt},
        {R"({"flag": 1})", "flag"},
        {R"({"int_value": "12abc"})", "int_value"},
        {R"({"nested": {"number": true}})", "nested.number"},
        {R"({"nested": []})", "nested"},
        {R"({"records": [{"label": "a"}, {"values": [1, "x"]}]})", "records[1].values[1]"},
        {R"({"jagged": [["a"], [1, {}]]})", "jagged[1][1]"},
        {R"({"counts": {"a": 1, "b": false}})", "counts.b"},
        {R"({"nested_counts": {"a": {"b": "c"}}})", "nested_counts.a.b"},
        {R"({"lists_by_key": {"a": 3}})", "lists_by_key.a"},
        {R"({"raw": [1]})", "raw"},
        {R"({"object_id": {}})", "object_id"},
    };
    // A new document for each row keeps the answer dependent on that row's JSON alone.
    // FindRejectedKey is called without any ParseResponse before it.
    for (const Case& row : cases) {
        KindsDocument document;
        EXPECT_EQ(document.FindRejectedKey(ParseObject(row.json)), row.rejected) << row.json;
    }
}

}  // namespace
}  // namespace BackendTest
