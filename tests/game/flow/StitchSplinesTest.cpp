/*
 * Loads a stage of one, two or three chunks through the flow managers and checks that the chunk
 * splines form one continuous path. The links between neighbouring splines are examined first;
 * then a follower is stepped along the path, so that a link which exists but causes a jump is
 * noticed too. The scene roots are expected in path order, so a root's index is also its place
 * along the path.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/paths/PathFollower.h"
#include "engine/paths/PathSpline.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayerManager.h"
#include "game/runner/PlayerSplineController.h"
#include "game/scenes/ProjectSceneRoot.h"
#include "tests/game/support/FlowFixture.h"

namespace {

using namespace ZBGameplay;

class StitchSplinesTest : public GameTestSupport::FlowFixture, public ::testing::WithParamInterface<int> {};

TEST_P(StitchSplinesTest, JoinsEveryChunkToTheNextAndAFollowerRunsThroughThemAll) {
    const int chunks = GetParam();
    WriteStages({{"Stage", chunks}});
    LoadManagers();
    StepUntilGenerated();
    ASSERT_EQ(m_levelsGenerated, 1);
    ASSERT_TRUE(GameManager::Instance()->LevelLoaded());

    const auto& roots = LevelManager::Instance()->sceneRoots();
    ASSERT_EQ(roots.size(), static_cast<std::size_t>(chunks));
    EXPECT_EQ(GameManager::Instance()->levelSpline(), roots[0]->spline());
    EXPECT_EQ(LevelManager::Instance()->startSpline(), roots[0]->spline());
    // n chunks have n - 1 joints: three chunks give two connections, and a single chunk gives an
    // empty list.
    EXPECT_EQ(ConnectionNames(), std::vector<std::string>(chunks - 1, "Stage->Stage Connection"));

    for (int k = 0; k < chunks; ++k) {
        const Engine::PathPointRef last = roots[k]->spline()->LastVisibleControlPoint();
        if (k + 1 == chunks) {
            EXPECT_FALSE(last.FollowUp().Valid()) << "the last chunk leads nowhere";
            continue;
        }
        const Engine::PathPointRef next = roots[k + 1]->spline()->FirstVisibleControlPoint();
        EXPECT_EQ(last.FollowUp(), next) << "chunk " << k;
        EXPECT_LT(glm::distance(last.Position(), next.Position()), 1e-3f) << "chunk " << k;
    }

    // The spawned runner waits on the start path.
    Engine::GameObject* runner = PlayerManager::Instance()->SpawnedPlayer();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->GetComponent<PlayerSplineController>()->Path(), roots[0]->spline());

    // A follower put on the level path crosses every connection without a jump.
    constexpr float kSpeed = 30.0f;
    auto& follower = Create("Follower").AddComponent<Engine::PathFollower>();
    // The follower is given the first spline only; it can reach the last one only through the
    // follow-up links.
    follower.SetPath(GameManager::Instance()->levelSpline(), 0.0f);
    follower.SetSpeed(kSpeed);
    Engine::Vector3 previous = follower.GetTransform().Position();
    float largestStep = 0.0f;
    // The frame limit keeps a follower that gets stuck from looping forever; the EndReached check
    // below then fails.
    for (int frame = 0; frame < 240 && !follower.EndReached(); ++frame) {
        Step();
        const Engine::Vector3 now = follower.GetTransform().Position();
        largestStep = std::max(largestStep, glm::distance(now, previous));
        previous = now;
    }
    EXPECT_TRUE(follower.EndReached());
    EXPECT_EQ(follower.Path(), roots[chunks - 1]->spline());
    // One frame covers at most speed times frame time, with 5 percent allowed for rounding. A gap
    // between two chunks would show up as a longer step.
    EXPECT_LE(largestStep, kSpeed * static_cast<float>(TestSupport::TestWorld::kFrameTime) * 1.05f);
    // The chunks lie one behind the other along z, so the end is at the chunk count times the
    // chunk length.
    EXPECT_NEAR(previous.z, chunks * GameTestSupport::kChunkLength, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Chunks, StitchSplinesTest, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return std::to_string(info.param) + "Chunks"; });

}  // namespace
