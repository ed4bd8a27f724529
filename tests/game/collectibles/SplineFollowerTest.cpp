/*
 * Checks how a SplineFollower brings an object onto a path it is not standing on. Joining builds a
 * temporary bridge path from the object to a point on the road and gives it to the object's
 * PathFollower. By the time the bridge has been crossed, the mover runs on the road, the bridge is
 * destroyed and the callback has run. The tests join, step the world long enough for the crossing,
 * and then check the end state.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/paths/PathFollower.h"
#include "engine/paths/PathSpline.h"
#include "game/collectibles/SplineFollower.h"
#include "tests/game/collectibles/CollectibleFixture.h"

namespace {

using namespace ZBGameplay;
using CollectibleTest::CollectibleFixture;

class SplineFollowerTest : public CollectibleFixture {
protected:
    // A straight path along +z from z = 0 to z = 40.
    Engine::PathSpline& Target() {
        // The path is straight and 40 long, so a relative position on it is z / 40; the expected
        // targets below rely on that.
        Engine::PathSpline& path = Engine::PathSpline::Create(GetWorld(), "Road");
        path.AddControlPoint({0.0f, 0.0f, 0.0f});
        path.AddControlPoint({0.0f, 0.0f, 40.0f});
        return path;
    }
    // An object off to the side of the road, facing along it.
    Engine::GameObject& Walker(const Engine::Vector3& at) {
        Engine::GameObject& walker = Create("Walker");
        walker.GetTransform().SetPosition(at);
        return walker;
    }
};

TEST_F(SplineFollowerTest, BridgesFromWhereItStandsOntoTheNearestPointAndCallsBack) {
    Engine::PathSpline& road = Target();
    Engine::GameObject& walker = Walker({6.0f, 0.0f, 10.0f});
    auto& follower = walker.AddComponent<SplineFollower>();
    int switched = 0;
    follower.JoinSpline(&road, [&switched] { ++switched; });

    ASSERT_TRUE(follower.IsOnBridge());
    Engine::PathSpline* bridge = follower.Bridge();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->Name(), "- Bridge Spline to [Road]");
    EXPECT_NEAR(follower.TargetPosition(), 0.25f, 1e-3f);  // z = 10 of 40
    auto* mover = walker.GetComponent<Engine::PathFollower>();
    ASSERT_NE(mover, nullptr) << "a follower is added";
    EXPECT_FLOAT_EQ(mover->Speed(), SplineFollower::ADDED_FOLLOWER_SPEED);
    EXPECT_EQ(mover->Path(), bridge);
    EXPECT_NEAR(glm::length(walker.GetTransform().Position() - Engine::Vector3(6, 0, 10)), 0.0f, 1e-3f);

    // Taken before stepping: the raw pointer dangles once the bridge is destroyed, while the Ref
    // then tests false.
    Engine::Ref<Engine::PathSpline> bridgeRef(bridge);
    StepSeconds(5.0);
    EXPECT_EQ(switched, 1);
    EXPECT_FALSE(follower.IsOnBridge());
    EXPECT_FALSE(bridgeRef) << "the bridge is destroyed";
    EXPECT_EQ(mover->Path(), &road);
    EXPECT_NEAR(std::fabs(walker.GetTransform().Position().x), 0.0f, 1e-3f);  // on the road now
    EXPECT_GT(walker.GetTransform().Position().z, 10.0f);
}

TEST_F(SplineFollowerTest, ABackwardFollowerArrivesHeadingBackwardAndTheRangeFormClamps) {
    Engine::PathSpline& road = Target();
    Engine::GameObject& walker = Walker({3.0f, 0.0f, 30.0f});
    // Here the mover exists before the join and already runs backward. The bridge has to be run
    // forward, so the direction must be remembered and given back on the road.
    auto& mover = walker.AddComponent<Engine::PathFollower>();
    mover.SetSpeed(4.0f);
    mover.SetDirection(Engine::PathDirection::Backward);
    auto& follower = walker.AddComponent<SplineFollower>();
    int switched = 0;
    follower.JoinSpline(&road, 0.1f, 0.5f, [&switched] { ++switched; });

    EXPECT_NEAR(follower.TargetPosition(), 0.5f, 1e-4f);  // nearest is 0.75, clamped
    EXPECT_EQ(mover.Direction(), Engine::PathDirection::Forward) << "the bridge runs forward";
    StepSeconds(8.0);
    EXPECT_EQ(switched, 1);
    EXPECT_EQ(mover.Path(), &road);
    EXPECT_EQ(mover.Direction(), Engine::PathDirection::Backward);
    // The clamped target is z = 0.5 * 40 = 20 and running backward lowers z, so a walker still at
    // 20 or beyond would not have turned back.
    EXPECT_LT(walker.GetTransform().Position().z, 20.0f) << "heading back along the road";
}

TEST_F(SplineFollowerTest, JoiningAgainReplacesTheActiveBridge) {
    Engine::PathSpline& road = Target();
    Engine::GameObject& walker = Walker({6.0f, 0.0f, 10.0f});
    auto& follower = walker.AddComponent<SplineFollower>();
    int first = 0, second = 0;
    follower.JoinSpline(&road, [&first] { ++first; });
    Engine::Ref<Engine::PathSpline> firstBridge(follower.Bridge());
    follower.JoinSpline(&road, 0.9f, [&second] { ++second; });
    Step(1);
    EXPECT_FALSE(firstBridge);
    StepSeconds(10.0);
    // The first join was replaced before its bridge was crossed, so its callback is dropped and
    // does not run along with the second.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
