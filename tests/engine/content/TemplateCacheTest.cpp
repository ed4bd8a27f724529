// Templates are parsed once, with the templates they instantiate, and every instance
// is built from that parsed form.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ContentLibrary.h"
#include "engine/content/Resources.h"
#include "engine/log/Log.h"
#include "tests/engine/content/ContentTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace ContentTest;

class TemplateCache : public TestSupport::WorldFixture {
protected:
    // GoogleTest builds a new fixture object for each test, so this runs before every test body.
    TemplateCache() { RegisterTypes(); }

    // Takes the same path a template is loaded by: "Prefabs/Leaf" removes
    // resources/Prefabs/Leaf.json. A file that was not there fails the assertion, so a mistyped
    // path cannot make a test pass by leaving the real file in place. The assertion leaves only
    // this helper, not the calling test.
    void RemoveResource(const char* path) {
        ASSERT_TRUE(std::filesystem::remove(ContentRoot() / "resources" / (std::string(path) + ".json"))) << path;
    }
    static std::size_t CountContaining(const Engine::LogCapture& capture, std::string_view fragment) {
        std::size_t count = 0;
        // Adds 0 or 1 for each line, so a fragment found twice in one message counts once. The
        // level of the line plays no part.
        for (const Engine::LogLine& line : capture.Lines()) count += line.message.find(fragment) != std::string::npos;
        return count;
    }
};

TEST_F(TemplateCache, NestedTemplatesLoadWithTheirHolderAndBuildWithoutTheirFiles) {
    WriteResource("Prefabs/Leaf", R"({"name": "Leaf", "components": [{"type": "TestMarker", "m_weight": 3}]})");
    // Pointer refers to id 1, which is the Leaf beside it. Outer below holds Inner twice, so the
    // same id occurs twice in one built tree and must not be mixed up.
    WriteResource("Prefabs/Inner", R"({"name": "Inner", "children": [{"template": "Prefabs/Leaf", "id": 1},
      {"name": "Pointer", "components": [{"type": "TestSpinner", "m_target": {"ref": 1}}]}]})");
    WriteResource("Prefabs/Outer", R"({"name": "Outer", "children": [
      {"template": "Prefabs/Inner", "name": "A"}, {"template": "Prefabs/Inner", "name": "B"}]})");
    const Engine::TemplateRef outer = Engine::Resources::LoadTemplate("Prefabs/Outer");
    ASSERT_TRUE(outer);
    // From here on only the parsed form can supply the three templates; a build that went back to
    // disk would find nothing.
    for (const char* path : {"Prefabs/Leaf", "Prefabs/Inner", "Prefabs/Outer"}) RemoveResource(path);

    Engine::LogCapture capture;
    // The second round shows that building does not use up or alter the parsed form.
    for (int round = 0; round < 2; ++round) {
        GameObject* built = GetWorld().Instantiate(outer);
        ASSERT_NE(built, nullptr);
        for (const char* child : {"A", "B"}) {
            // The holder's "name" replaces Inner's own, so the paths are A/Leaf and B/Leaf, while
            // Leaf keeps the name from its template.
            Engine::Transform* leaf = built->GetTransform().Find(std::string(child) + "/Leaf");
            ASSERT_NE(leaf, nullptr) << child;
            EXPECT_EQ(leaf->GetGameObject().GetComponent<Marker>()->m_weight, 3);
            Engine::Transform* pointer = built->GetTransform().Find(std::string(child) + "/Pointer");
            ASSERT_NE(pointer, nullptr);
            EXPECT_EQ(pointer->GetGameObject().GetComponent<Spinner>()->m_target.Get(), &leaf->GetGameObject())
                << "ids resolve inside each instance";
        }
    }
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(TemplateCache, InstancesOfOneTemplateShareNoState) {
    WriteResource("Prefabs/Part", R"({"name": "Part", "components": [{"type": "TestMarker", "m_weight": 1}]})");
    // The holder carries a name, a position, a list, a nested settings object, a string and a
    // nested template, so that each sort of state can be changed below and looked for in the other
    // instances.
    WriteResource("Prefabs/Holder", R"({"name": "Holder", "position": [1, 2, 3], "components": [
      {"type": "TestSpinner", "m_values": [1, 2], "m_settings": {"speed": 4}, "m_label": "x"}],
      "children": [{"template": "Prefabs/Part"}]})");
    // A scene's overrides go to its own instance only.
    ASSERT_NE(LoadSceneJson(R"({"objects": [{"template": "Prefabs/Holder", "name": "Changed",
      "set": {"TestSpinner.m_values": [9], "Part/TestMarker.m_weight": 7, "Part/position": [5, 5, 5]}}]})"),
              nullptr);
    // Fetched after the scene has applied its overrides: had they reached the parsed form, the
    // instances below would show [9] and a weight of 7.
    const Engine::TemplateRef holder = Engine::Resources::LoadTemplate("Prefabs/Holder");
    GameObject* first = GetWorld().Instantiate(holder);
    // Built before the first one is changed, so it would show state shared between two living
    // instances.
    GameObject* second = GetWorld().Instantiate(holder);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);

    Spinner& one = *first->GetComponent<Spinner>();
    one.m_values.push_back(3);
    one.m_settings.speed = 8.0f;
    one.m_label = "changed";
    first->SetName("Renamed");
    first->GetTransform().Find("Part")->GetGameObject().GetComponent<Marker>()->m_weight = 5;
    first->GetTransform().Find("Part")->SetLocalPosition(Vector3(9, 9, 9));

    // The list is complete before the first pass, and its last instance is built after all the
    // changes to the first. It would show anything written back into the template, where the
    // second shows sharing between instances.
    for (GameObject* fresh : {second, GetWorld().Instantiate(holder)}) {
        ASSERT_NE(fresh, nullptr);
        const Spinner& other = *fresh->GetComponent<Spinner>();
        EXPECT_EQ(other.m_values, (std::vector<int>{1, 2}));
        EXPECT_FLOAT_EQ(other.m_settings.speed, 4.0f);
        EXPECT_EQ(other.m_label, "x");
        EXPECT_EQ(fresh->Name(), "Holder");
        EXPECT_EQ(fresh->GetTransform().LocalPosition(), Vector3(1, 2, 3));
        Engine::Transform* part = fresh->GetTransform().Find("Part");
        ASSERT_NE(part, nullptr);
        // The file's own value: 7 would have come from the scene's override and 5 from the first
        // instance.
        EXPECT_EQ(part->GetGameObject().GetComponent<Marker>()->m_weight, 1);
        // Part's file gives no position, so it stays at the origin, neither at the scene's (5, 5,
        // 5) nor at the first instance's (9, 9, 9).
        EXPECT_EQ(part->LocalPosition(), Vector3(0, 0, 0));
    }
}

TEST_F(TemplateCache, ABrokenNestedTemplateIsReportedOnceAndNeverTakenForGood) {
    // The comma between the two members is left out on purpose, which makes the file malformed.
    WriteResource("Prefabs/Broken", "{\"name\": \"B\" \"components\": []}");
    WriteResource("Prefabs/Whole", R"({"name": "Whole", "children": [{"template": "Prefabs/Broken"}]})");
    Engine::LogCapture capture;
    const Engine::TemplateRef whole = Engine::Resources::LoadTemplate("Prefabs/Whole");
    ASSERT_TRUE(whole) << "the holder itself is sound";
    for (int round = 0; round < 2; ++round) {
        GameObject* built = GetWorld().Instantiate(whole);
        ASSERT_NE(built, nullptr);
        // The child that cannot be built is left out, and the rest of the holder is built all the
        // same.
        EXPECT_EQ(built->GetTransform().ChildCount(), 0u);
        // Asking for the broken template directly has to fail each time, even though its error is
        // already reported.
        EXPECT_FALSE(Engine::Resources::LoadTemplate("Prefabs/Broken"));
    }
    // One report has to cover the load of the holder, two builds and two direct requests.
    EXPECT_EQ(CountContaining(capture, "resources/Prefabs/Broken.json: malformed JSON"), 1u);
    // One line for each of the two builds; the direct requests add none of these.
    EXPECT_EQ(CountContaining(capture, "missing template \"Prefabs/Broken\""), 2u) << "each build says what it lacks";
}

// Ping holds Pong and Pong holds Ping, so following the references has no natural end. Loading has
// to finish regardless, and building has to stop at a depth limit with an error.
TEST_F(TemplateCache, TemplatesThatInstantiateEachOtherLoadAndStop) {
    WriteResource("Prefabs/Ping", R"({"name": "Ping", "children": [{"template": "Prefabs/Pong"}]})");
    WriteResource("Prefabs/Pong", R"({"name": "Pong", "children": [{"template": "Prefabs/Ping"}]})");
    Engine::LogCapture capture;
    GameObject* ping = GetWorld().Instantiate(Engine::Resources::LoadTemplate("Prefabs/Ping"));
    ASSERT_NE(ping, nullptr);
    // Three levels below the root are still built: the limit cuts the chain further down and does
    // not discard the whole instance.
    EXPECT_NE(ping->GetTransform().Find("Pong/Ping/Pong"), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "nested too deep"));
}

TEST_F(TemplateCache, AnUnloadedTemplateIsReadAgainWithTheTemplatesItHolds) {
    WriteResource("Prefabs/Part", R"({"name": "Old"})");
    WriteResource("Prefabs/Holder", R"({"name": "Holder", "children": [{"template": "Prefabs/Part"}]})");
    {
        const Engine::TemplateRef held = Engine::Resources::LoadTemplate("Prefabs/Holder");
        // The file changes while the holder is in use, so a read from disk after this point would
        // give "New".
        WriteResource("Prefabs/Part", R"({"name": "New"})");
        GetWorld().Content().UnloadUnusedAssets();
        GameObject* built = GetWorld().Instantiate(held);
        ASSERT_NE(built, nullptr);
        EXPECT_NE(built->GetTransform().Find("Old"), nullptr) << "a held template keeps what it was loaded with";
    }
    // The reference went with the block above, so this second call can drop the holder that the
    // first one had to keep.
    GetWorld().Content().UnloadUnusedAssets();
    GameObject* built = GetWorld().Instantiate(Engine::Resources::LoadTemplate("Prefabs/Holder"));
    ASSERT_NE(built, nullptr);
    // Reading only the holder again would not do: a Part kept from the first load would still be
    // named "Old".
    EXPECT_NE(built->GetTransform().Find("New"), nullptr);
}

}  // namespace
