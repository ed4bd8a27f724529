/*
 * Feeds faulty scenes, templates and assets to the content loader and checks that the fault is
 * logged precisely while the rest still loads. The parameterised half puts one faulty object in
 * front of a healthy one, loads both as an inline scene, and searches the single logged line for
 * the fragments of the case. The BadFiles half writes resource files instead, because it checks
 * file paths, line numbers and faults that span templates. Both register the shared test types
 * first, and start a LogCapture before the load whose messages they inspect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/log/Log.h"
#include "engine/scene/LayerMask.h"
#include "tests/engine/content/ContentTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace ContentTest;

// One row of the table below. The object text is pasted into a scene as it stands, so it has to be
// valid JSON: the fault must lie in its meaning, or the parser would refuse the whole scene and no
// scene would load.
struct BadCase {
    const char* name;
    const char* object;                  // the faulty object description (id 1, named "Bad")
    std::vector<std::string> fragments;  // all in the one error line
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of BadCase. It makes a failure report show the case name instead of a dump of the struct.
void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.name;
}

class BadContent : public TestSupport::WorldFixture, public ::testing::WithParamInterface<BadCase> {
protected:
    BadContent() {
        RegisterTypes();
        // The template that the two override cases instantiate. Its one child is called "Base", so
        // an override path through "Lid" finds nothing.
        WriteResource("Prefabs/Box", R"({"name": "Box", "children": [{"name": "Base"}]})");
    }
};

TEST_P(BadContent, LogsOneLineNamingFileObjectAndFieldAndLoadsTheRest) {
    const BadCase& c = GetParam();
    // The healthy object comes second, so it loads only if the loader carries on past the fault.
    // Its id and content matter to the table: DuplicateId claims id 2 first, and
    // RefToAMissingComponent points at object 2, which carries a TestMarker but no TestSpinner.
    const std::string scene = std::string(R"({"objects": [)") + c.object +
                              R"(, {"id": 2, "name": "Good", "components": [{"type": "TestMarker", "m_weight": 3}]}]})";
    Engine::LogCapture capture;
    Engine::Scene* loaded = GetWorld().LoadSceneFromText("Level", scene);
    ASSERT_NE(loaded, nullptr) << "a scene with bad parts still loads";
    const std::vector<Engine::LogLine> lines = capture.Lines();
    // An exact count also catches a fault that is reported twice or that sets off follow-up
    // errors. It is an ASSERT because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, Engine::LogLevel::Error);
    EXPECT_EQ(lines[0].tag, "Content");
    // A scene loaded from text has no file, so its messages carry the scene name with "(inline)"
    // in place of a path.
    EXPECT_NE(lines[0].message.find("Level (inline)"), std::string::npos) << lines[0].message;
    // Fragments are matched separately and in no fixed order, which leaves the wording between
    // them free to change.
    for (const std::string& fragment : c.fragments) {
        EXPECT_NE(lines[0].message.find(fragment), std::string::npos)
            << "missing \"" << fragment << "\" in: " << lines[0].message;
    }
    GameObject* good = Find("Good");
    ASSERT_NE(good, nullptr);
    // A weight of 3 differs from the default of 0, so this shows that the component's fields were
    // read and not just that the object was created.
    EXPECT_EQ(good->GetComponent<Marker>()->m_weight, 3);
}

// Each row becomes a test of its own, named by the lambda at the end. GoogleTest accepts only
// letters, digits and underscores there and needs the names to be unique, so a new case must
// follow that. Indices in expected messages count from zero: in [1, "x", 3] the bad element is
// m_values[1].
INSTANTIATE_TEST_SUITE_P(
    Cases, BadContent,
    ::testing::Values(
        BadCase{"UnknownComponentType",
                R"({"id": 1, "name": "Bad", "components": [{"type": "Nope"}]})",
                {"object 1 \"Bad\"", "unknown component type \"Nope\""}},
        BadCase{"UnknownField",
                R"({"id": 1, "name": "Bad", "components": [{"type": "TestMarker", "m_nope": 1}]})",
                {"component TestMarker", "field m_nope", "unknown field"}},
        BadCase{"WrongFieldKind",
                R"({"id": 1, "name": "Bad", "components": [{"type": "TestSpinner", "m_speed": "fast"}]})",
                {"component TestSpinner", "field m_speed", "expected a number", "\"fast\""}},
        BadCase{"FractionForAnInteger",
                R"({"id": 1, "name": "Bad", "components": [{"type": "TestMarker", "m_weight": 2.5}]})",
                {"field m_weight", "whole number"}},
        // The double nearest to the largest 64-bit integer is one past it.
        BadCase{"FloatJustPastA64BitField",
                R"({"id": 1, "name": "Bad", "components": [{"type": "TestSpinner", "m_big": 9223372036854775808.0}]})",
                {"field m_big", "whole number in range"}},
        BadCase{"TransformListedAsAComponent",
                R"({"id": 1, "name": "Bad", "components": [{"type": "Transform"}]})",
                {"object 1 \"Bad\"", "\"Transform\" is implicit", "keys of the object"}},
        BadCase{"TransformFieldOverride",
                R"({"id": 1, "template": "Prefabs/Box", "set": {"Transform.position": [1, 2, 3]}})",
                {"set \"Transform.position\"", "\"Transform\" is implicit"}},
        BadCase{"DanglingRef",
                R"({"id": 1, "name": "Bad", "components": [{"type": "TestSpinner", "m_target": {"ref": 99}}]})",
                {"field m_target", "dangling reference", "99"}},
        BadCase{"RefToAMissingComponent",
                R"({"id": 1, "name": "Bad", "components": [{"type": "TestSpinner", "m_peer": {"ref": 2}}]})",
                {"field m_peer", "\"Good\" has no component"}},
        BadCase{"BadListElement",
                R"({"id": 1, "name": "Bad", "components": [{"type": "TestSpinner", "m_values": [1, "x", 3]}]})",
                {"field m_values[1]", "whole number"}},
        BadCase{"BadNestedRecordField",
                R"({"id": 1, "name": "Bad", "components": [{"type": "TestSpinner", "m_stages": [{"speed": true}]}]})",
                {"field m_stages[0].speed", "expected a number"}},
        BadCase{"UnknownEnumName",
                R"({"id": 1, "name": "Bad", "components": [{"type": "TestSpinner", "m_mode": "FLY"}]})",
                {"field m_mode", "\"FLY\" is not a value of TestMode"}},
        BadCase{"MissingTemplate",
                R"({"id": 1, "template": "Prefabs/Missing"})",
                {"object 1", "missing template \"Prefabs/Missing\""}},
        BadCase{
            "MissingTemplateField",
            R"({"id": 1, "name": "Bad", "components": [{"type": "TestSpinner", "m_prefab": {"resource": "Prefabs/No"}}]})",
            {"field m_prefab", "missing template \"Prefabs/No\""}},
        BadCase{"UnknownLayer",
                R"({"id": 1, "name": "Bad", "layer": "NoSuchLayer"})",
                {"field layer", "unknown layer \"NoSuchLayer\""}},
        BadCase{"BadVector",
                R"({"id": 1, "name": "Bad", "position": [1, 2]})",
                {"field position", "expected a list of 3 numbers"}},
        BadCase{"UnknownObjectKey", R"({"id": 1, "name": "Bad", "colour": 1})", {"unknown object key \"colour\""}},
        BadCase{"DuplicateId", R"({"id": 2, "name": "Bad"})", {"duplicate id 2"}},
        BadCase{"NumberBeyondAFloat",
                R"({"id": 1, "name": "Bad", "components": [{"type": "TestSpinner", "m_speed": 1e39}]})",
                {"field m_speed", "within the range of a float", "1e+39"}},
        BadCase{"VectorBeyondAFloat",
                R"({"id": 1, "name": "Bad", "position": [0, -1e300, 0]})",
                {"field position", "within the range of a float"}},
        BadCase{
            "IntegerJustBeyondItsType",
            R"({"id": 1, "name": "Bad", "components": [{"type": "TestSpinner", "m_big": 9.223372036854775808e18}]})",
            {"field m_big", "whole number in range"}},
        BadCase{"EnumNumberThatIsNoValue",
                R"({"id": 1, "name": "Bad", "components": [{"type": "TestSpinner", "m_mode": 7}]})",
                {"field m_mode", "7 is not a value of TestMode"}},
        BadCase{
            "HugeValueDescribedShortly",
            R"({"id": 1, "name": "Bad", "components": [{"type": "TestSpinner", "m_label": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}]})",
            {"field m_label", "expected a string, got [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..."}},
        BadCase{"OverrideOnAMissingChild",
                R"({"id": 1, "template": "Prefabs/Box", "set": {"Lid/active": false}})",
                {"set \"Lid/active\"", "no object at \"Lid\""}}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Separate from BadContent because these tests are plain TEST_F cases that write their own files
// and take no parameter.
class BadFiles : public TestSupport::WorldFixture {
protected:
    BadFiles() { RegisterTypes(); }
};

TEST_F(BadFiles, BrokenTemplateAndAssetFilesAreNamedWithTheirPlace) {
    Engine::LogCapture capture;
    WriteResource("Prefabs/Broken", "{\n  \"name\": \"B\"\n  \"components\": []\n}");
    // Mixes a wrong kind, an unknown key and a good nested record, so one load shows both errors
    // and one value that must still arrive.
    WriteResource("Configs/Tuning", R"({"label": 5, "unknown": true, "settings": {"speed": 2}})");
    EXPECT_FALSE(Engine::Resources::LoadTemplate("Prefabs/Broken"));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "resources/Prefabs/Broken.json: malformed JSON at line 3"));

    std::shared_ptr<Tuning> tuning = Engine::Resources::Load<Tuning>("Configs/Tuning");
    ASSERT_NE(tuning, nullptr) << "bad fields are skipped, the asset still loads";
    // The refused number leaves the member initialiser's value in place.
    EXPECT_EQ(tuning->label, "default");
    // The good field counts although its neighbours failed; 2 also differs from the default of 5,
    // so the value must come from the file.
    EXPECT_FLOAT_EQ(tuning->settings.speed, 2.0f);
    EXPECT_TRUE(
        capture.Contains(Engine::LogLevel::Error, "resources/Configs/Tuning.json: field label: expected a string"));
    EXPECT_TRUE(
        capture.Contains(Engine::LogLevel::Error, "resources/Configs/Tuning.json: field unknown: unknown field"));
}

TEST_F(BadFiles, ATemplateThatContainsItselfStops) {
    Engine::LogCapture capture;
    // Expanding this template meets the same template again at each level, so only a depth limit
    // can end the recursion.
    WriteResource("Prefabs/Loop", R"({"name": "Loop", "children": [{"template": "Prefabs/Loop"}]})");
    GameObject* loop = GetWorld().Instantiate(Engine::Resources::LoadTemplate("Prefabs/Loop"));
    // The limit cuts the tree off but does not cancel it: the caller still gets the object built
    // so far.
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "nested too deep"));
}

TEST_F(BadFiles, ObjectReferencesInAssetsAreRefused) {
    // A record with an object reference, which an asset cannot fill: the id in {"ref": 1} has
    // meaning only among the objects of a scene or template.
    struct Holder {
        Ref<GameObject> target;
    };
    Engine::RegisterRecord<Holder>("TestRefHolder").Field("target", &Holder::target);
    Engine::LogCapture capture;
    WriteResource("Configs/Holder", R"({"target": {"ref": 1}})");
    // The asset itself still loads; only the reference is refused, with the error checked next.
    ASSERT_NE(Engine::Resources::Load<Holder>("Configs/Holder"), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "not possible here"));
}

}  // namespace
