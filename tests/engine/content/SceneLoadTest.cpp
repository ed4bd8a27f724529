/*
 * Loads well-formed scenes, templates and assets and checks the resulting objects field by field,
 * along with the ways scenes and resources are looked up, listed and unloaded. Content goes in as
 * inline JSON or as files written through the fixture; the tests then find objects by name and
 * read their components. Many of them also capture the log, since a load that yields the right
 * values must not report errors on the way. Ids are local to the file that declares them, and
 * references are resolved before creation hooks run, which several tests rely on. Destroying
 * objects takes until the end of a frame, so unloading is checked after Step.
 */
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "tests/engine/content/ContentTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace ContentTest;

class SceneLoadTest : public TestSupport::WorldFixture {
protected:
    SceneLoadTest() { RegisterTypes(); }
};

TEST_F(SceneLoadTest, ReadsEveryFieldKindAndTheObjectProperties) {
    Engine::LogCapture capture;
    // Nearly every value differs from its default, so a field that was skipped would show. m_count
    // is written as 4.0 because a whole number in fractional form is allowed for an integer field,
    // and m_big is 2 to the power of 33, too large for 32 bits.
    Engine::Scene* scene = LoadSceneJson(R"({"objects": [
      {"id": 1, "name": "Wheel", "tag": "Player", "layer": "UI", "position": [1, 2, 3],
       "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "components": [{"type": "TestSpinner", "m_flag": true, "m_count": 4.0, "m_big": 8589934592,
                       "m_speed": 2.5, "m_label": "spin", "m_mode": "RUN", "m_size": {"x": 1, "y": 2},
                       "m_axis": [0, 1, 0], "m_turn": [90, 0, 0], "m_tint": "#FF000080",
                       "m_values": [3, 1, 2], "m_settings": {"lanes": 5},
                       "m_stages": [{"speed": 1}, {"speed": 2, "lanes": 1}]}]}
    ]})");
    ASSERT_NE(scene, nullptr);
    // Checked before the values: one logged error points to the field at fault more directly than
    // a wrong value does.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
    GameObject* wheel = Find("Wheel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->Tag(), "Player");
    EXPECT_EQ(wheel->LayerName(), "UI");
    EXPECT_EQ(wheel->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    // A turn of 90 degrees about the Y axis must bring the forward direction to +X. The comparison
    // has a tolerance because sines and cosines are rounded.
    EXPECT_NEAR(glm::length(wheel->GetTransform().Forward() - Vector3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(wheel->GetTransform().LocalScale(), Vector3(2, 2, 2));

    const Spinner& spinner = *wheel->GetComponent<Spinner>();
    EXPECT_TRUE(spinner.m_flag);
    EXPECT_EQ(spinner.m_count, 4);
    EXPECT_EQ(spinner.m_big, 8589934592LL);
    EXPECT_FLOAT_EQ(spinner.m_speed, 2.5f);
    EXPECT_EQ(spinner.m_label, "spin");
    EXPECT_EQ(spinner.m_mode, Mode::Run);
    EXPECT_EQ(spinner.m_size, Vector2(1, 2));
    EXPECT_EQ(spinner.m_axis, Vector3(0, 1, 0));
    // A rotation field is written as three angles in degrees. Comparing the angle between the two
    // rotations avoids a false failure when a quaternion and its negative stand for the same turn.
    EXPECT_LT(Engine::Angle(spinner.m_turn, Engine::Euler(90, 0, 0)), 1e-3f);
    // The last two digits of #FF000080 are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(spinner.m_tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(spinner.m_tint.r, 1.0f);
    EXPECT_EQ(spinner.m_values, (std::vector<int>{3, 1, 2}));
    EXPECT_FLOAT_EQ(spinner.m_settings.speed, 5.0f) << "fields the file leaves out keep their defaults";
    EXPECT_EQ(spinner.m_settings.lanes, 5);
    ASSERT_EQ(spinner.m_stages.size(), 2u);
    // The first stage gives only a speed, so its lane count comes from the record's default; list
    // elements start out with defaults too.
    EXPECT_EQ(spinner.m_stages[0].lanes, 3);
    EXPECT_FLOAT_EQ(spinner.m_stages[1].speed, 2.0f);
}

TEST_F(SceneLoadTest, WholeNumbersReachTheEdgesOfTheirFieldTypeInAnyNumberForm) {
    Engine::LogCapture capture;
    // The extremes are mixed on purpose. -9223372036854775808.0 is a power of two and exact as a
    // double, but 9223372036854775807 is not: read through a double it would become one larger and
    // no longer fit the field. It must therefore stay an integer all the way.
    ASSERT_NE(LoadSceneJson(R"({"objects": [
      {"name": "Low", "components": [{"type": "TestSpinner", "m_count": -2147483648, "m_big": -9223372036854775808.0,
                                      "m_mode": 2.0}]},
      {"name": "High", "components": [{"type": "TestSpinner", "m_count": 2147483647.0,
                                       "m_big": 9223372036854775807}]}
    ]})"),
              nullptr);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
    const Spinner& low = *Find("Low")->GetComponent<Spinner>();
    EXPECT_EQ(low.m_count, INT32_MIN);
    EXPECT_EQ(low.m_big, INT64_MIN);
    // The enum was given as 2.0, a whole number in fractional form that matches Mode::Run.
    EXPECT_EQ(low.m_mode, Mode::Run);
    const Spinner& high = *Find("High")->GetComponent<Spinner>();
    EXPECT_EQ(high.m_count, INT32_MAX);
    EXPECT_EQ(high.m_big, INT64_MAX);
}

TEST_F(SceneLoadTest, ReferencesByIdResolveAcrossTheFileBeforeAnyHookRuns) {
    // Runner comes first and refers to objects further down, one of them an inactive child, so
    // references cannot be resolved while the objects are still being read in order.
    Engine::Scene* scene = LoadSceneJson(R"({"objects": [
      {"id": 1, "name": "Runner", "components": [
        {"type": "TestSpinner", "m_target": {"ref": 3}, "m_pivot": {"ref": 2, "component": "Transform"},
         "m_peer": {"ref": 2, "component": "TestSpinner"}, "m_targets": [{"ref": 2}, {"ref": 3}, null]}]},
      {"id": 2, "name": "Pivot", "components": [{"type": "TestMarker"}, {"type": "TestSpinner"}],
       "children": [{"id": 3, "name": "Goal", "active": false}]}
    ]})");
    ASSERT_NE(scene, nullptr);
    const Spinner& runner = *Find("Runner")->GetComponent<Spinner>();
    GameObject* pivot = Find("Pivot");
    GameObject* goal = Find("Goal");
    // The flag is set in Awake, so it proves that the order of steps was right and not just the
    // final state.
    EXPECT_TRUE(runner.awakeSawTarget);
    EXPECT_EQ(runner.m_target.Get(), goal);
    // A transform can be the target of a reference although it is never listed under "components".
    EXPECT_EQ(runner.m_pivot.Get(), &pivot->GetTransform());
    EXPECT_EQ(runner.m_peer.Get(), pivot->GetComponent<Spinner>());
    // The null entry still takes its place in the list, as an empty reference, so later indices do
    // not shift.
    ASSERT_EQ(runner.m_targets.size(), 3u);
    EXPECT_EQ(runner.m_targets[0].Get(), pivot);
    EXPECT_EQ(runner.m_targets[1].Get(), goal);
    EXPECT_FALSE(runner.m_targets[2]);
    EXPECT_EQ(&goal->GetTransform().Parent()->GetGameObject(), pivot);
    EXPECT_FALSE(goal->ActiveSelf());
    // Runner and Pivot are the roots; Goal hangs below Pivot and must not be counted.
    EXPECT_EQ(scene->RootObjects().size(), 2u);
}

TEST_F(SceneLoadTest, TemplateInstancesTakeOverridesAndKeepTheirOwnIds) {
    // Ids 1 and 2 are used again by the scene below, for other objects. That overlap is what shows
    // whether the two sets of ids are kept apart.
    WriteResource("Prefabs/Gate", R"({"id": 1, "name": "Gate", "components": [{"type": "TestMarker", "m_weight": 1}],
      "children": [
        {"id": 2, "name": "Left", "components": [{"type": "TestSpinner", "m_target": {"ref": 1}, "m_count": 1}]},
        {"id": 3, "name": "Sign", "children": [{"name": "Text", "components": [{"type": "TestMarker"}]}]}
      ]})");
    // An override key is a path of child names, then either an object key, as in "Sign/active", or
    // a component and field, as in "Left/TestSpinner.m_count". Without a path it applies to the
    // root of the instance.
    Engine::Scene* scene = LoadSceneJson(R"({"objects": [
      {"id": 1, "name": "Finish"},
      {"template": "Prefabs/Gate", "id": 30, "name": "Gate A", "position": [0, 0, 10],
       "set": {"TestMarker.m_weight": 5, "Left/TestSpinner.m_count": 7, "Left/TestSpinner.m_peer": null,
               "Sign/active": false, "Sign/Text/TestMarker.m_weight": -2, "Left/TestSpinner.m_targets": [{"ref": 1}]}},
      {"template": "Prefabs/Gate", "id": 31, "position": [0, 0, 20]},
      {"id": 2, "name": "Holder", "components": [{"type": "TestSpinner", "m_target": {"ref": 30}}]}
    ]})");
    ASSERT_NE(scene, nullptr);
    GameObject* gateA = Find("Gate A");
    ASSERT_NE(gateA, nullptr);
    EXPECT_EQ(gateA->GetTransform().LocalPosition(), Vector3(0, 0, 10));
    EXPECT_EQ(gateA->GetComponent<Marker>()->m_weight, 5);
    // Looks below gateA and not through the world, as both instances have a child called "Left".
    Spinner& left = *gateA->GetTransform().Find("Left")->GetGameObject().GetComponent<Spinner>();
    EXPECT_EQ(left.m_count, 7);
    EXPECT_EQ(left.m_target.Get(), gateA) << "ids inside the template resolve inside the template";
    ASSERT_EQ(left.m_targets.size(), 1u);
    // The same {"ref": 1} means the gate's root when written in the template and "Finish" when
    // written in the scene's override.
    EXPECT_EQ(left.m_targets[0].Get(), Find("Finish")) << "ids in overrides resolve in the scene";
    EXPECT_FALSE(gateA->GetTransform().Find("Sign")->GetGameObject().ActiveSelf());
    EXPECT_EQ(gateA->GetTransform().Find("Sign/Text")->GetGameObject().GetComponent<Marker>()->m_weight, -2);

    // The second instance is untouched by the first one's overrides.
    GameObject* gateB = Find("Gate");
    ASSERT_NE(gateB, nullptr);
    EXPECT_EQ(gateB->GetComponent<Marker>()->m_weight, 1);
    EXPECT_EQ(gateB->GetTransform().Find("Left")->GetGameObject().GetComponent<Spinner>()->m_count, 1);
    // Id 30 is the one the scene gave to the instance, so it leads to the root of the first gate.
    EXPECT_EQ(Find("Holder")->GetComponent<Spinner>()->m_target.Get(), gateA);
}

TEST_F(SceneLoadTest, InstantiateBuildsATemplateWithItsHooksAtOnce) {
    // The reference points to the template's own child, so each instance has to resolve it among
    // its own objects.
    WriteResource("Prefabs/Effect", R"({"name": "Effect", "position": [0, 1, 0],
      "components": [{"type": "TestSpinner", "m_target": {"ref": 5}}], "children": [{"id": 5, "name": "Spark"}]})");
    // Puts one template inside another and renames it, which the path "Inner/Spark" below depends
    // on.
    WriteResource("Prefabs/Nested",
                  R"({"name": "Outer", "children": [{"template": "Prefabs/Effect", "name": "Inner"}]})");
    LoadSceneJson(R"({"objects": [{"name": "Spawner", "components": [
      {"type": "TestSpinner", "m_prefab": {"resource": "Prefabs/Effect"}}]}]})");
    const Spinner& spawner = *Find("Spawner")->GetComponent<Spinner>();
    // The template reference must hold a value before it is passed to Instantiate.
    ASSERT_TRUE(spawner.m_prefab);
    EXPECT_EQ(spawner.m_prefab.Path(), "Prefabs/Effect");

    GameObject* parent = Find("Spawner");
    GameObject* effect = GetWorld().Instantiate(spawner.m_prefab, &parent->GetTransform());
    ASSERT_NE(effect, nullptr);
    // Hooks have already run when Instantiate returns, with the reference resolved; no frame has
    // been stepped in between.
    EXPECT_TRUE(effect->GetComponent<Spinner>()->awakeSawTarget);
    // With a parent and no position given, the template's own position is kept as the local one.
    EXPECT_EQ(effect->GetTransform().LocalPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(effect->GetTransform().Parent(), &parent->GetTransform());

    // A position passed in replaces the template's, so the result is (4, 0, 0) without the
    // template's height of 1.
    GameObject* placed = Engine::Object::Instantiate(spawner.m_prefab, Vector3(4, 0, 0), Engine::Euler(0, 180, 0));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetTransform().Position(), Vector3(4, 0, 0));

    GameObject* nested = GetWorld().Instantiate(Engine::Resources::LoadTemplate("Prefabs/Nested"));
    ASSERT_NE(nested, nullptr);
    ASSERT_NE(nested->GetTransform().Find("Inner/Spark"), nullptr);
    // The hook also runs, with its reference resolved, for a template reached through another one.
    EXPECT_TRUE(nested->GetComponentInChildren<Spinner>()->awakeSawTarget);
}

TEST_F(SceneLoadTest, AdditiveScenesLoadAndUnloadByName) {
    WriteScene("Stage1", R"({"objects": [{"name": "Chunk1", "components": [{"type": "TestMarker"}]}]})");
    WriteScene("Stage2", R"({"objects": [{"name": "Chunk2"}]})");
    WriteScene("Main", R"({"objects": [{"name": "Manager"}]})");
    Engine::World& world = GetWorld();
    ASSERT_NE(world.LoadScene("Main"), nullptr);
    GameObject& kept = world.CreateGameObject("Kept");
    // Moves the object into the persistent scene, which is why the later single load leaves it
    // alone.
    Engine::Object::DontDestroyOnLoad(&kept);
    ASSERT_NE(world.LoadScene("Stage1", Engine::LoadSceneMode::Additive), nullptr);
    ASSERT_NE(world.LoadScene("Stage2", Engine::LoadSceneMode::Additive), nullptr);
    // Main and the two stages. The persistent scene that holds "Kept" is not part of this count.
    EXPECT_EQ(world.LoadedScenes().size(), 3u);
    // Additive loads do not change which scene is active.
    EXPECT_EQ(world.ActiveScene()->Name(), "Main");

    // A Ref turns empty once its object is destroyed, so it can be tested afterwards; a raw
    // pointer would dangle.
    Ref<GameObject> chunk(Find("Chunk1"));
    EXPECT_TRUE(world.UnloadScene("Stage1"));
    EXPECT_FALSE(world.UnloadScene("Stage1")) << "already unloading";
    // The scene can no longer be found by name as soon as unloading is requested, although its
    // objects are still alive.
    EXPECT_EQ(world.FindScene("Stage1"), nullptr);
    EXPECT_TRUE(chunk) << "objects go at the end of the frame";
    // Finishes a frame, and with it the pending destruction.
    Step();
    EXPECT_FALSE(chunk);
    EXPECT_EQ(world.LoadedScenes().size(), 2u);
    EXPECT_FALSE(world.UnloadScene("Nowhere"));

    // A single load replaces every loaded scene but keeps the persistent one.
    ASSERT_NE(world.LoadScene("Stage1"), nullptr);
    // The replaced scenes also go at the end of the frame, so the count of one holds only after
    // this step.
    Step();
    ASSERT_EQ(world.LoadedScenes().size(), 1u);
    EXPECT_EQ(world.ActiveScene()->Name(), "Stage1");
    EXPECT_EQ(Find("Manager"), nullptr);
    // Compares addresses: the object must be the same one, not a new one of the same name.
    EXPECT_EQ(Find("Kept"), &kept);
    EXPECT_TRUE(kept.GetScene().IsPersistent());
}

TEST_F(SceneLoadTest, AMissingOrBrokenSceneDoesNotLoadAtAll) {
    Engine::LogCapture capture;
    WriteScene("Broken", "{\"objects\": [\n  {\"name\": \"A\",}\n]}");
    // Valid JSON, but without the "objects" list that makes it a scene.
    WriteScene("NotAScene", R"({"name": "x"})");
    EXPECT_FALSE(GetWorld().SceneExists("Missing"));
    // Existence is about the file alone; a broken scene exists even though it cannot be loaded.
    EXPECT_TRUE(GetWorld().SceneExists("Broken"));
    EXPECT_EQ(GetWorld().LoadScene("Missing"), nullptr);
    EXPECT_EQ(GetWorld().LoadScene("Broken"), nullptr);
    EXPECT_EQ(GetWorld().LoadScene("NotAScene"), nullptr);
    // A name that climbs out of the scene folder yields no scene either.
    EXPECT_EQ(GetWorld().LoadScene("../outside"), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "scenes/Missing.json"));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "scenes/Broken.json: malformed JSON at line 2, column 16"));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "scenes/NotAScene.json: a scene is"));
    // A failed load must leave nothing behind, not even an empty scene.
    EXPECT_TRUE(GetWorld().LoadedScenes().empty());
}

TEST_F(SceneLoadTest, ConfigurationAssetsLoadByPathOnceWithTheirDefaults) {
    Engine::LogCapture capture;
    // Refers to a second asset and to a template, so loading this one file has to follow both
    // kinds of link.
    WriteResource("Configs/Tuning", R"({"label": "main", "settings": {"speed": 9},
      "levels": [{"lanes": 1}, {"lanes": 2}], "fallback": {"resource": "Configs/Easy"},
      "prefab": {"resource": "Prefabs/Thing"}})");
    WriteResource("Configs/Easy", R"({"label": "easy"})");
    WriteResource("Prefabs/Thing", R"({"name": "Thing"})");
    std::shared_ptr<Tuning> tuning = Engine::Resources::Load<Tuning>("Configs/Tuning");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->label, "main");
    EXPECT_FLOAT_EQ(tuning->settings.speed, 9.0f);
    // "settings" gives only a speed, so the lane count keeps its default.
    EXPECT_EQ(tuning->settings.lanes, 3);
    ASSERT_EQ(tuning->levels.size(), 2u);
    EXPECT_EQ(tuning->levels[1].lanes, 2);
    ASSERT_NE(tuning->fallback, nullptr);
    EXPECT_EQ(tuning->fallback->label, "easy");
    EXPECT_TRUE(tuning->prefab);
    // Equal pointers mean the very same object. Whoever changes a loaded asset therefore changes
    // it for all its holders.
    EXPECT_EQ(Engine::Resources::Load<Tuning>("Configs/Tuning"), tuning) << "cached per path";
    EXPECT_EQ(Engine::Resources::Load<Tuning>("Configs/Easy"), tuning->fallback);
    EXPECT_EQ(Engine::Resources::Load<Tuning>("Tuning"), nullptr) << "a missing asset is simply absent";
    // Also covers the missing asset just above: unlike a broken file, it logs nothing.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);

    // A component field refers to the same cached asset.
    LoadSceneJson(R"({"objects": [{"name": "User", "components": [
      {"type": "TestSpinner", "m_tuning": {"resource": "Configs/Tuning"}}]}]})");
    EXPECT_EQ(Find("User")->GetComponent<Spinner>()->m_tuning, tuning);
}

TEST_F(SceneLoadTest, TextResourcesOfAnyExtension) {
    WriteResource("Configs/seed", "plain bytes", ".txt");
    // The name is given without its extension and the .txt file is still found.
    EXPECT_EQ(Engine::Resources::LoadText("Configs/seed"), std::optional<std::string>("plain bytes"));
    EXPECT_EQ(Engine::Resources::LoadText("Configs/none"), std::nullopt);
    // Started after the missing name was tried, so the error found below belongs to the path that
    // leaves the resource folder.
    Engine::LogCapture capture;
    // A path that climbs out is refused with an error, while a name that merely does not exist
    // gives the same empty result.
    EXPECT_EQ(Engine::Resources::LoadText("../../etc/passwd"), std::nullopt);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "invalid content path"));
}

TEST_F(SceneLoadTest, AFolderListingNamesExactlyTheResourcesThatExist) {
    WriteResource("Icons/A", "a", ".png");
    // These names cover the awkward forms: no extension at all, a dot within the name, and a file
    // in a subfolder.
    WriteResource("Icons/B", "b", "");
    WriteResource("Icons/C.d", "c", ".png");
    WriteResource("Icons/E", "{}");
    WriteResource("Icons/F/G", "g", ".png");  // F is a folder, not a resource
    const auto names = GetWorld().Content().ResourceNames("Icons");
    // Compares two sources of the same answer instead of fixed results: the listing and
    // ResourceExists must agree on every name tried. "C" probes whether "C.d" is cut too far, and
    // "a" whether letter case counts.
    for (const char* name : {"A", "A.png", "B", "C.d", "C.d.png", "C", "E", "E.json", "F", "G", "H", "a"}) {
        EXPECT_EQ(names.contains(name), GetWorld().Content().ResourceExists(std::string("Icons/") + name)) << name;
    }
    // A folder that is missing or lies outside the resources gives an empty listing, so callers
    // can loop over the result without a check.
    EXPECT_TRUE(GetWorld().Content().ResourceNames("Missing").empty());
    EXPECT_TRUE(GetWorld().Content().ResourceNames("../..").empty());
}

}  // namespace
