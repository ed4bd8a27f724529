/*
 * Tests how a PathFollower moves its object along a path and across follow-ups to other paths. The
 * tests either step the world, so that speed and frame time decide the distance, or set the speed
 * to zero and place or move the follower directly. Distance left over at the end of one path is
 * carried on to the next, and the follow-up's heading decides which way travel goes on. Where
 * there is no way on, the follower stops and raises its end event, which the fixture counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/log/Log.h"
#include "engine/paths/PathFollower.h"
#include "tests/engine/paths/PathsFixture.h"

namespace {

using Engine::PathDirection;
using Engine::PathFollower;
using Engine::PathHeading;
using Engine::PathSpline;
using Engine::Vector3;
using PathsTestSupport::Distance;

class PathFollowerTest : public PathsTestSupport::PathsFixture {
protected:
    // The follower starts at the beginning of the path. The listener is added after SetPath, so
    // the counter covers what is raised from then on.
    PathFollower& MakeFollower(PathSpline& path, float speed) {
        PathFollower& follower = Create("Runner").AddComponent<PathFollower>();
        follower.SetSpeed(speed);
        follower.SetPath(&path, 0.0f);
        follower.OnEndReached().Add(this, [this] { ++m_endsReached; });
        return follower;
    }

    // Shared by the followers a test makes, so a test that loops over cases has to reset it before
    // counting again.
    int m_endsReached = 0;
};

TEST_F(PathFollowerTest, CrossesConnectionsWithoutJumping) {
    // Three chunks authored end to end with small gaps and kinks, stitched like a stage.
    // The middle chunk is shorter than one frame's travel at the higher speed, so one
    // step there crosses both connections.
    struct Case {
        float speed;
        float middleLength;
    };
    // At 60 frames a second, speed 6 covers 0.1 units a frame, far less than the middle path's 4.
    // Speed 90 covers 1.5, more than the middle path's 1.
    for (const Case& c : {Case{6.0f, 4.0f}, Case{90.0f, 1.0f}}) {
        SCOPED_TRACE(c.speed);
        PathSpline& first = MakePath("First", {{0, 0, 0}, {0, 0, 10}, {2, 0, 20}});
        PathSpline& middle = MakePath("Middle", {{2.3f, 0, 20.2f}, {2.6f, 0, 20.2f + c.middleLength}});
        PathSpline& last = MakePath("Last", {{2.4f, 0, 20.5f + c.middleLength}, {6, 0, 30}, {6, 0, 45}});
        Stitch(first, middle);
        Stitch(middle, last);
        PathFollower& follower = MakeFollower(first, c.speed);
        m_endsReached = 0;

        const float frameTravel = c.speed * static_cast<float>(TestSupport::TestWorld::kFrameTime);
        Vector3 previous = follower.GetTransform().Position();
        float longestStep = 0.0f;
        // Starting from the full step means the minimum can only drop, so a short frame anywhere
        // before the end shows up.
        float shortestStep = frameTravel;
        std::vector<PathSpline*> visited;
        // The limit of 1200 frames, or 20 seconds, turns a follower that gets stuck into a failed
        // check instead of an endless loop.
        for (int frame = 0; frame < 1200 && !follower.EndReached(); ++frame) {
            Step();
            const Vector3 now = follower.GetTransform().Position();
            longestStep = std::max(longestStep, Distance(previous, now));
            // The frame that reaches the end may be short; every other one carries the
            // whole step, also over the joins.
            if (!follower.EndReached()) shortestStep = std::min(shortestStep, Distance(previous, now));
            previous = now;
            // Records a path when it differs from the last one noted, so the list shows the order
            // of travel and not the number of frames.
            if (visited.empty() || visited.back() != follower.Path()) visited.push_back(follower.Path());
        }
        // A chord cannot be longer than the arc it spans, so 0.1 percent is enough for rounding.
        // The lower limit below is looser, because on a bend the chord falls short of the distance
        // travelled.
        EXPECT_LE(longestStep, frameTravel * 1.001f);
        EXPECT_GE(shortestStep, frameTravel * 0.98f);
        // The fast follower can enter and leave the middle path within one frame, so no frame may
        // end on it and just the first and last paths can be relied on.
        if (c.middleLength > frameTravel) {
            EXPECT_EQ(visited, (std::vector<PathSpline*>{&first, &middle, &last}));
        } else {
            EXPECT_EQ(visited.front(), &first);
            EXPECT_EQ(visited.back(), &last);
        }
        EXPECT_EQ(follower.Path(), &last);
        EXPECT_FLOAT_EQ(follower.RelativePosition(), 1.0f);
        EXPECT_LT(Distance(follower.GetTransform().Position(), {6, 0, 45}), 1e-3f);

        // Resting at the end for another 30 frames must not raise the event again.
        Step(30);
        EXPECT_EQ(m_endsReached, 1);
        // Destroyed objects go at the end of the frame, so the step after this clears them before
        // the next case builds paths under the same names.
        for (PathSpline* path : {&first, &middle, &last}) Engine::Object::Destroy(path->GetGameObject());
        Engine::Object::Destroy(follower.GetGameObject());
        Step();
    }
}

TEST_F(PathFollowerTest, TravelsTheDistanceAlongTheCurveEachFrame) {
    PathSpline& path = MakePath("Bend", {{0, 0, 0}, {0, 0, 10}, {10, 0, 20}, {20, 0, 20}});
    PathFollower& follower = MakeFollower(path, 5.0f);
    // 60 frames make one second, which at speed 5 is 5 units along the curve, not in a straight
    // line.
    Step(60);
    EXPECT_NEAR(follower.Distance(), 5.0f, 1e-3f);
    // Facing along the path.
    const Vector3 tangent = path.GetTangentAtRelativePosition(follower.RelativePosition());
    EXPECT_GT(glm::dot(follower.GetTransform().Forward(), tangent), 0.9999f);
}

TEST_F(PathFollowerTest, PositiveOffsetRadiusPlacesTheObjectToThePathsLeft) {
    struct Case {
        Vector3 end;
        float offset;
        Vector3 expected;  // at relative position 0.5
    };
    const std::vector<Case> cases = {
        {{0, 0, 10}, 2.0f, {-2, 0, 5}},     // heading +z: left is -x
        {{10, 0, 0}, 2.0f, {5, 0, 2}},      // heading +x: left is +z (left-handed, y up)
        {{0, 0, 10}, -1.5f, {1.5f, 0, 5}},  // negative: to the right
    };
    for (const Case& c : cases) {
        PathSpline& path = MakePath("Straight", {{0, 0, 0}, c.end});
        // With no speed, the follower stays exactly where SetRelativePosition puts it.
        PathFollower& follower = MakeFollower(path, 0.0f);
        follower.SetOffsetRadius(c.offset);
        follower.SetRelativePosition(0.5f);
        EXPECT_LT(Distance(follower.GetTransform().Position(), c.expected), 1e-4f)
            << c.offset << " towards " << c.end.x;
        EXPECT_GT(glm::dot(follower.GetTransform().Forward(), glm::normalize(c.end)), 0.9999f);
        // A backward follower keeps the path's sides but faces the other way.
        follower.SetDirection(PathDirection::Backward);
        // Applies the new direction to the transform at once, without a frame passing.
        follower.Place();
        EXPECT_LT(Distance(follower.GetTransform().Position(), c.expected), 1e-4f);
        EXPECT_LT(glm::dot(follower.GetTransform().Forward(), glm::normalize(c.end)), -0.9999f);
    }
}

TEST_F(PathFollowerTest, EndReachedIsRaisedOnceAndAgainOnlyAfterLeaving) {
    PathSpline& path = MakePath("Track", {{0, 0, 0}, {0, 0, 10}});
    PathFollower& follower = MakeFollower(path, 30.0f);
    // At half a unit a frame the 10 units take 20 frames, so the follower spends the other 20
    // resting at the end.
    Step(40);
    EXPECT_TRUE(follower.EndReached());
    EXPECT_EQ(m_endsReached, 1);
    Step(40);
    EXPECT_EQ(m_endsReached, 1);

    // Back towards the start with a negative speed: the start is an end too.
    follower.SetSpeed(-30.0f);
    Step();
    // A single step back is enough to leave the end, which clears the state and lets the event be
    // raised again.
    EXPECT_FALSE(follower.EndReached());
    EXPECT_LT(follower.GetTransform().Forward().z, -0.9999f);  // faces the way it moves
    Step(40);
    // The count goes from 1 to 2 for the start of the path, reached by moving backwards.
    EXPECT_EQ(m_endsReached, 2);
    EXPECT_FLOAT_EQ(follower.RelativePosition(), 0.0f);

    // The same by direction, and again after being put back on the path.
    follower.SetSpeed(30.0f);
    follower.SetDirection(PathDirection::Backward);
    // Puts the follower back between the ends so that the next arrival counts as new. Positive
    // speed with a backward direction then takes it the 5 units to the start in 10 frames.
    follower.SetRelativePosition(0.5f);
    Step(40);
    EXPECT_EQ(m_endsReached, 3);
}

TEST_F(PathFollowerTest, TheFollowUpHeadingDecidesTheWayOn) {
    struct Case {
        int targetIndex;
        PathHeading heading;
        PathDirection expectedDirection;
        float expectedRelative;  // after carrying 1 unit over
    };
    const std::vector<Case> cases = {
        {0, PathHeading::Auto, PathDirection::Forward, 0.1f},
        {2, PathHeading::Auto, PathDirection::Backward, 0.9f},
        {1, PathHeading::Auto, PathDirection::Forward, 0.6f},  // from the middle: unchanged
        {1, PathHeading::Backward, PathDirection::Backward, 0.4f},
    };
    for (const Case& c : cases) {
        PathSpline& from = MakePath("From", {{0, 0, 0}, {0, 0, 5}});
        PathSpline& to = MakePath("To", {{0, 0, 5}, {0, 0, 10}, {0, 0, 15}});
        // With an automatic heading, entering at an end point sends the follower into the path:
        // forward from the first point, backward from the last.
        from.LastVisibleControlPoint().SetFollowUp(to.GetPoint(static_cast<std::size_t>(c.targetIndex)), c.heading);
        PathFollower& follower = MakeFollower(from, 0.0f);
        // The first path uses up 5 of the 6 units and the last one is spent on a path of 10.
        // Entering at index 2 and going back gives (10 - 1) / 10 = 0.9, and entering at index 1
        // gives (5 + 1) / 10 = 0.6 forward or 0.4 backward.
        follower.Move(6.0f);
        EXPECT_EQ(follower.Path(), &to) << c.targetIndex;
        EXPECT_EQ(follower.Direction(), c.expectedDirection) << c.targetIndex;
        EXPECT_NEAR(follower.RelativePosition(), c.expectedRelative, 1e-4f) << c.targetIndex;
        EXPECT_FALSE(follower.EndReached());
    }
}

TEST_F(PathFollowerTest, FollowUpsLoopingThroughEmptyPathsAreReportedAndHeld) {
    // Both points share one place, so the path has no length and uses up none of the distance.
    // With the two follow-ups below, carrying the rest over would go round without end.
    PathSpline& a = MakePath("A", {{1, 0, 1}, {1, 0, 1}});
    PathSpline& b = MakePath("B", {{1, 0, 1}, {1, 0, 1}});
    a.LastVisibleControlPoint().SetFollowUp(b.FirstVisibleControlPoint(), PathHeading::Auto);
    b.LastVisibleControlPoint().SetFollowUp(a.FirstVisibleControlPoint(), PathHeading::Auto);
    PathFollower& follower = MakeFollower(a, 10.0f);
    Engine::LogCapture log;
    Step(3);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "loop"));
    // Three frames run into the same loop but produce one error, so the log is not flooded while
    // the follower is held.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_LT(Distance(follower.GetTransform().Position(), {1, 0, 1}), 1e-5f);
}

TEST_F(PathFollowerTest, APathDestroyedUnderTheFollowerLeavesItWhereItIs) {
    PathSpline& path = MakePath("Doomed", {{0, 0, 0}, {0, 0, 10}});
    PathFollower& follower = MakeFollower(path, 6.0f);
    // Half a second at speed 6 leaves the follower 3 units along, well away from both ends.
    Step(30);
    Engine::Object::Destroy(path.GetGameObject());
    Step();  // the path still serves this frame and goes at its end
    // Read after the step in which the path still served, since the follower may have moved during
    // it.
    const Vector3 before = follower.GetTransform().Position();
    Step(5);
    EXPECT_EQ(follower.Path(), nullptr);
    // Exact equality is right here: without a path nothing should write the position at all.
    EXPECT_EQ(follower.GetTransform().Position(), before);
}

}  // namespace
