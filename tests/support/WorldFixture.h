#pragma once
// A headless world for tests: content root in a fresh temporary folder (or a given
// one), helpers to write content files, load scenes from inline JSON and step frames.
//
//   class GateTest : public TestSupport::WorldFixture {};
//   TEST_F(GateTest, OpensWhenReached) {
//       WriteResource("Prefabs/Gate", R"({"name": "Gate", "components": [{"type": "Gate"}]})");
//       Engine::Scene* scene = LoadSceneJson(R"({"objects": [{"template": "Prefabs/Gate", "id": 1}]})");
//       ASSERT_NE(scene, nullptr);
//       Step(10);                                   // ten frames of 1/60 s
//       EXPECT_TRUE(Find("Gate")->GetComponent<Gate>()->IsOpen());
//   }
//
// Register the component types a test loads before loading (the module's Register
// function, or Engine::RegisterComponent in the test). WorldFixture tears the world
// down in TearDown (OnDisable and OnDestroy of everything), before the test's members
// and bases go, so what components touch in those hooks may be a plain member. A
// fixture that overrides TearDown calls WorldFixture::TearDown() first (the fixture
// reports a failure when it was skipped). A test about the teardown itself uses a
// TestWorld of its own in a scope.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/world/World.h"
#include "tests/support/TempDir.h"

namespace TestSupport {

class TestWorld {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    // Content root: a fresh temporary folder, removed afterwards.
    explicit TestWorld(std::uint64_t seed = 0);
    // Content root: an existing folder (e.g. SourceDir() / "content"), left as it is.
    TestWorld(std::filesystem::path contentRoot, std::uint64_t seed);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Engine::World& GetWorld() { return *m_world; }
    const std::filesystem::path& ContentRoot() const { return m_root; }

    // content/scenes/<name>.json
    void WriteScene(std::string_view name, std::string_view json);
    // content/resources/<path><extension>
    void WriteResource(std::string_view path, std::string_view text, std::string_view extension = ".json");

    // Loads a scene from JSON text (additively, named `name`); a test failure when it
    // does not load at all.
    Engine::Scene* LoadSceneJson(std::string_view json, std::string_view name = "Test");

    // Runs `frames` Ticks of `dt` seconds.
    void Step(int frames = 1, double dt = kFrameTime);
    // Runs Ticks of `dt` until at least `seconds` of unscaled time have passed.
    void StepSeconds(double seconds, double dt = kFrameTime);

    Engine::GameObject& Create(std::string name = "GameObject", Engine::Transform* parent = nullptr);
    // The first object of that name in any loaded scene (persistent one included).
    Engine::GameObject* Find(std::string_view name);

private:
    void WriteFile(const std::filesystem::path& file, std::string_view text);

    std::unique_ptr<TempDir> m_temporary;
    std::filesystem::path m_root;
    std::unique_ptr<Engine::World> m_world;
};

// GoogleTest fixture around a TestWorld that lives until TearDown.
class WorldFixture : public ::testing::Test {
protected:
    explicit WorldFixture(std::uint64_t seed = 0) { m_test.emplace(seed); }
    // Content root: an existing folder (e.g. SourceDir() / "content"), left as it is.
    WorldFixture(std::filesystem::path contentRoot, std::uint64_t seed) {
        m_test.emplace(std::move(contentRoot), seed);
    }
    ~WorldFixture() override;

    // Ends the world (see above).
    void TearDown() override { m_test.reset(); }

    Engine::World& GetWorld() { return Test().GetWorld(); }
    TestWorld& GetTestWorld() { return Test(); }
    const std::filesystem::path& ContentRoot() { return Test().ContentRoot(); }
    void WriteScene(std::string_view name, std::string_view json) { Test().WriteScene(name, json); }
    void WriteResource(std::string_view path, std::string_view text, std::string_view extension = ".json") {
        Test().WriteResource(path, text, extension);
    }
    Engine::Scene* LoadSceneJson(std::string_view json, std::string_view name = "Test") {
        return Test().LoadSceneJson(json, name);
    }
    void Step(int frames = 1, double dt = TestWorld::kFrameTime) { Test().Step(frames, dt); }
    void StepSeconds(double seconds, double dt = TestWorld::kFrameTime) { Test().StepSeconds(seconds, dt); }
    Engine::GameObject& Create(std::string name = "GameObject", Engine::Transform* parent = nullptr) {
        return Test().Create(std::move(name), parent);
    }
    Engine::GameObject* Find(std::string_view name) { return Test().Find(name); }

private:
    TestWorld& Test();

    std::optional<TestWorld> m_test;
};

}  // namespace TestSupport
