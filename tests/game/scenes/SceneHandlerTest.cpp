/*
 * Checks how scenes grouped under a scenario key are loaded, placed and unloaded. Each test scene
 * holds a root with an end point, and the handler puts the next root where the previous one ended,
 * so a scenario forms one continuous track. Loading and placing finish inside the LoadScenario
 * call, whereas the completion callback waits for the next Step. The handler comes into being on
 * the first Instance call, which is why one test avoids that call.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/scenes/SceneHandler.h"
#include "game/scenes/SceneRegistration.h"
#include "game/scenes/SceneRoot.h"
#include "tests/support/WorldFixture.h"

namespace {

using ZBGameplay::SceneHandler;
using Scenes = std::vector<std::string>;

// A scene holding only a root whose start point is its origin.
std::string RootScene(const std::string& name, const std::string& endPosition, const std::string& endForward) {
    // Both vectors arrive as JSON array text and are pasted in unquoted, so a caller must pass
    // something like "[0, 0, 20]".
    return R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": "SceneRoot",
        "m_endPosition": )" +
           endPosition + R"(, "m_endPointForward": )" + endForward + "}]}]}";
}

class SceneHandlerTest : public TestSupport::WorldFixture {
protected:
    // The scene files name the SceneRoot type, so it has to be registered before the first of them
    // is loaded.
    static void SetUpTestSuite() { ZBGameplay::RegisterSceneTypes(); }

    void SetUp() override {
        for (const char* name : {"A", "B", "C"}) WriteScene(name, RootScene(name, "[0, 0, 20]", "[0, 0, 1]"));
    }

    Engine::Vector3 RootPosition(const char* name) { return Find(name)->GetTransform().Position(); }

    Engine::LogCapture m_log;
    int m_callbacks = 0;
};

// Positions come out of float sums and rotations, so they are compared by distance with a small
// tolerance instead of exactly.
void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected, const char* what) {
    EXPECT_LT(glm::distance(actual, expected), 1e-4f)
        << what << " at (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST_F(SceneHandlerTest, LaysAScenariosRootsEndToEndFromTheOffsetAndCallsBackAFrameLater) {
    SceneHandler& handler = *SceneHandler::Instance();
    // The offset has to be set before loading, which places the roots at once. A starts at z 5,
    // and each end point 20 further on puts B at 25 and C at 45.
    handler.m_sceneStartOffset = {3.0f, 0.0f, 5.0f};
    handler.LoadScenario(
        "k", Scenes{"A", "B", "C"}, [this] { ++m_callbacks; }, true, false);

    ExpectNear(RootPosition("A"), {3.0f, 0.0f, 5.0f}, "A");
    ExpectNear(RootPosition("B"), {3.0f, 0.0f, 25.0f}, "B");
    ExpectNear(RootPosition("C"), {3.0f, 0.0f, 45.0f}, "C");
    EXPECT_EQ(handler.GetAllRootsForScenario("k").size(), 3u);
    EXPECT_EQ(m_callbacks, 0);
    Step();
    EXPECT_EQ(m_callbacks, 1);
    EXPECT_EQ(handler.OrientationForNextRoot(), Engine::Vec3::Zero);
    // Further frames must not run the callback a second time.
    Step(3);
    EXPECT_EQ(m_callbacks, 1);

    // The next scenario without reset continues where this one ended.
    WriteScene("D", RootScene("D", "[0, 0, 20]", "[0, 0, 1]"));
    handler.LoadScenario("next", "D", {}, false, false);
    // C starts at z 45 and ends at (3, 0, 65). The offset (3, 0, 5) is added once more for the new
    // scenario, on x as well, which gives (6, 0, 70).
    ExpectNear(RootPosition("D"), {6.0f, 0.0f, 70.0f}, "D (the end of C plus the offset)");
    // The recorded start is the end of C before the offset is added.
    ExpectNear(handler.LastScenarioStartlPosition(), {3.0f, 0.0f, 65.0f}, "the last scenario's start");
}

TEST_F(SceneHandlerTest, WithOrientationEachRootContinuesThePreviousEndDirection) {
    WriteScene("Turn", RootScene("Turn", "[0, 0, 20]", "[1, 0, 0]"));
    SceneHandler& handler = *SceneHandler::Instance();
    handler.m_useOrientation = true;
    handler.LoadScenario("k", Scenes{"Turn", "B", "C"}, {}, true, false);

    // Turn ends at z 20 facing along x. B starts there and is rotated the same way, so its own 20
    // units forward run along world x and put C at (20, 0, 20).
    ExpectNear(RootPosition("B"), {0.0f, 0.0f, 20.0f}, "B");
    ExpectNear(Find("B")->GetTransform().Forward(), {1.0f, 0.0f, 0.0f}, "B's forward");
    ExpectNear(RootPosition("C"), {20.0f, 0.0f, 20.0f}, "C");
}

TEST_F(SceneHandlerTest, UnloadingRemovesTheScenarioAndCallsBackAFrameLaterEvenWhenNothingWasLoaded) {
    SceneHandler& handler = *SceneHandler::Instance();
    handler.LoadScenario("k", Scenes{"A", "B"}, {}, true, false);
    Step();
    handler.UnloadScenario("k", [this] { ++m_callbacks; });
    EXPECT_EQ(m_callbacks, 0);
    Step();
    EXPECT_EQ(m_callbacks, 1);
    EXPECT_EQ(GetWorld().FindScene("A"), nullptr);
    EXPECT_EQ(GetWorld().FindScene("B"), nullptr);
    EXPECT_EQ(Find("A"), nullptr);
    EXPECT_TRUE(handler.GetAllRootsForScenario("k").empty());
    EXPECT_TRUE(handler.GetScenesForScenario("k").empty());

    // A key that was never loaded takes the same path: the callback still waits one frame, so
    // callers need no special case.
    handler.UnloadScenario("never-loaded", [this] { ++m_callbacks; });
    EXPECT_EQ(m_callbacks, 1);
    Step();
    EXPECT_EQ(m_callbacks, 2);
}

TEST_F(SceneHandlerTest, AMissingSceneIsRecordedAndTheCallbackStillRuns) {
    SceneHandler& handler = *SceneHandler::Instance();
    handler.LoadScenario(
        "k", Scenes{"A", "Missing"}, [this] { ++m_callbacks; }, true, false);
    Step();
    EXPECT_EQ(m_callbacks, 1);
    // The missing scene keeps its place in the scenario's list of names but adds no root, hence
    // two names and one root.
    EXPECT_EQ(handler.GetScenesForScenario("k"), (std::vector<std::string>{"A", "Missing"}));
    EXPECT_EQ(handler.GetAllRootsForScenario("k").size(), 1u);
}

TEST_F(SceneHandlerTest, UnloadAllLeavesNoScenarioBehind) {
    // This scene has no SceneRoot, so an unload that went only by the roots would leave it and its
    // Loose object behind.
    WriteScene("Rootless", R"({"objects": [{"name": "Loose"}]})");
    SceneHandler& handler = *SceneHandler::Instance();
    handler.LoadScenario("one", "A", {}, true, false);
    handler.LoadScenario("two", Scenes{"B", "Rootless"}, {}, false, false);
    handler.UnloadAll([this] { ++m_callbacks; });
    Step();
    EXPECT_EQ(m_callbacks, 1);
    for (const char* scene : {"A", "B", "Rootless"}) EXPECT_EQ(GetWorld().FindScene(scene), nullptr) << scene;
    EXPECT_EQ(Find("Loose"), nullptr);
}

TEST_F(SceneHandlerTest, RootsOutsideAScenarioLoaderStayWhereTheyWereAuthored) {
    // Nothing here may call Instance, as that would create the handler; the authored position must
    // hold without one.
    ASSERT_FALSE(SceneHandler::Exist());
    WriteScene("Placed", R"({"objects": [{"name": "Placed", "position": [7, 0, 7],
        "components": [{"type": "SceneRoot", "m_endPosition": [0, 0, 20]}]}]})");
    GetWorld().LoadScene("Placed", Engine::LoadSceneMode::Additive);
    ExpectNear(RootPosition("Placed"), {7.0f, 0.0f, 7.0f}, "Placed");
    EXPECT_FALSE(SceneHandler::Exist());
}

}  // namespace
