/*
 * Tests PathSpline, the component that gives a path a place in the world. Control points can be
 * set and read in world space or in the object's own space, while lengths are measured in the
 * world after the object's position, rotation and scale are applied. Edits mark the path as
 * changed: a query rebuilds it at once, otherwise the end of the frame does, and listeners hear of
 * it once. Later tests load paths, connections and followers from scene content and check how
 * point references behave when their target is missing.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/log/Log.h"
#include "engine/paths/PathSpline.h"
#include "tests/engine/paths/PathsFixture.h"

namespace {

using Engine::PathSpline;
using Engine::Space;
using Engine::Vector3;
using PathsTestSupport::Distance;

class PathSplineTest : public PathsTestSupport::PathsFixture {};

TEST_F(PathSplineTest, AnswersInWorldOrLocalSpaceAndFollowsItsObject) {
    PathSpline& path = PathSpline::Create(GetWorld(), "Chunk");
    Engine::Transform& transform = path.GetTransform();
    transform.SetPositionAndRotation({10, 0, 0}, Engine::Euler(0, 90, 0));  // local +z is world +x
    path.AddControlPoint({0, 0, 0}, Space::Self);
    path.AddControlPoint({20, 0, 0}, Space::World);  // local (0, 0, 10)

    EXPECT_LT(Distance(path.GetControlPointPosition(1, Space::Self), {0, 0, 10}), 1e-4f);
    EXPECT_NEAR(path.Length(), 10.0f, 1e-3f);
    // Halfway along the 10 units from x = 10 to x = 20.
    EXPECT_LT(Distance(path.GetPositionAtRelativePosition(0.5f), {15, 0, 0}), 1e-3f);
    EXPECT_LT(Distance(path.GetPositionAtRelativePosition(0.5f, Space::Self), {0, 0, 5}), 1e-3f);
    EXPECT_LT(Distance(path.GetTangentAtRelativePosition(0.5f), {1, 0, 0}), 1e-4f);
    EXPECT_LT(Distance(path.GetTangentAtRelativePosition(0.5f, Space::Self), {0, 0, 1}), 1e-4f);
    // x = 17 is 7 of the 10 units along, and the height of 3 has no influence.
    EXPECT_NEAR(path.GetNearestRelativePosition({17, 3, 0}), 0.7f, 1e-3f);
    EXPECT_NEAR(path.DistanceToRelativePosition(2.5f), 0.25f, 1e-4f);

    // Moving and scaling the object moves and measures the path anew.
    transform.SetPosition({10, 0, 5});
    transform.SetLocalScale({2, 2, 2});
    // Doubling the scale doubles the length, because it is measured in world units and not in the
    // object's own.
    EXPECT_NEAR(path.Length(), 20.0f, 1e-3f);
    // The end point's own coordinates are still (0, 0, 10). Scaled to 20, turned on to +x and
    // moved by (10, 0, 5), they give (30, 0, 5).
    EXPECT_LT(Distance(path.GetPositionAtRelativePosition(1.0f), {30, 0, 5}), 1e-3f);
    EXPECT_LT(Distance(path.GetControlPointPosition(1), {30, 0, 5}), 1e-3f);

    // Points set in world space land there.
    path.SetControlPointPosition(1, {10, 0, 25});
    EXPECT_LT(Distance(path.GetPositionAtRelativePosition(1.0f), {10, 0, 25}), 1e-3f);
    // The start stands at (10, 0, 5) and the end now at (10, 0, 25), so the length is 20 again,
    // this time along z.
    EXPECT_NEAR(path.Length(), 20.0f, 1e-3f);
}

TEST_F(PathSplineTest, TheCurveStaysInsideItsWorldBounds) {
    PathSpline& single = PathSpline::Create(GetWorld(), "Single");
    single.AddControlPoint({3, 0, 0}, Space::World);
    // The bounds are an optional value and stay empty until there is something to travel, so
    // callers have to check before reading them.
    EXPECT_FALSE(single.WorldBounds());  // no travelled segment

    // A winding path whose automatic handles swing the curve past its control points.
    PathSpline& path = PathSpline::Create(GetWorld(), "Winding");
    path.GetTransform().SetPositionAndRotation({5, 1, -2}, Engine::Euler(0, 30, 0));
    for (const Vector3& point : {Vector3{0, 0, 0}, Vector3{8, 0, 4}, Vector3{-6, 2, 9}, Vector3{4, -1, 15}}) {
        path.AddControlPoint(point, Space::Self);
    }
    const std::optional<PathSpline::Bounds> bounds = path.WorldBounds();
    // Has to stop the test here, since the loop below reads through the optional.
    ASSERT_TRUE(bounds);
    // 201 samples include both ends. The small margin in the checks covers rounding where the
    // curve touches a side of the box.
    for (int k = 0; k <= 200; ++k) {
        SCOPED_TRACE(k);
        const Vector3 p = path.GetPositionAtRelativePosition(static_cast<float>(k) / 200.0f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(p[axis], bounds->min[axis] - 1e-4f);
            EXPECT_LE(p[axis], bounds->max[axis] + 1e-4f);
        }
    }
    // It follows its object.
    path.GetTransform().SetPosition({105, 1, -2});
    // SetPosition leaves the rotation alone, so moving x from 5 to 105 shifts the box by exactly
    // 100 without changing its shape. The older bounds are a copy and keep their values.
    EXPECT_NEAR(path.WorldBounds()->min.x, bounds->min.x + 100.0f, 1e-3f);
}

TEST_F(PathSplineTest, HandlesAndRotationsConvertBetweenSpaces) {
    PathSpline& path = PathSpline::Create(GetWorld(), "Handles");
    path.GetTransform().SetRotation(Engine::Euler(0, 90, 0));
    path.AddControlPoint({0, 0, 0}, Space::World);
    path.AddControlPoint({10, 0, 0}, Space::World);
    // Automatic handles are resolved: the start leaves towards the end.
    EXPECT_LT(Distance(path.GetControlPointHandleOut(0), {0.35f * 10, 0, 0}), 1e-3f);
    EXPECT_LT(Distance(path.GetControlPointRotation(0) * Engine::Vec3::Forward, {1, 0, 0}), 1e-4f);

    // World handles bend the start towards world +z.
    path.SetControlPointHandles(0, {0, 0, -2}, {0, 0, 4});
    // Setting handles by hand switches the automatic ones off, otherwise they would be worked out
    // again and replace the given values.
    EXPECT_FALSE(path.GetControlPoint(0).m_autoHandles);
    EXPECT_LT(Distance(path.GetControlPointHandleOut(0), {0, 0, 4}), 1e-4f);
    // The object's turn takes its own -x to world +z, so the world offset (0, 0, 4) is stored as
    // (-4, 0, 0).
    EXPECT_LT(Distance(path.GetControlPointHandleOut(0, Space::Self), {-4, 0, 0}), 1e-4f);
    EXPECT_LT(Distance(path.GetTangentAtRelativePosition(0.0f), {0, 0, 1}), 1e-3f);

    // Turning a manual point turns its handles.
    path.SetControlPointRotation(0, Engine::Euler(0, 90, 0) * path.GetControlPointRotation(0));
    // The new turn is multiplied on the left, so it happens about the world's y axis and takes the
    // offset from +z to +x.
    EXPECT_LT(Distance(path.GetControlPointHandleOut(0), {4, 0, 0}), 1e-4f);
}

TEST_F(PathSplineTest, RefreshedIsRaisedOncePerFrameWithChanges) {
    PathSpline& path = MakePath("Watched", {{0, 0, 0}, {0, 0, 10}});
    int refreshes = 0;
    path.OnRefreshed().Add(this, [&refreshes] { ++refreshes; });
    Step();
    // The points were added before the listener, but the build they call for is announced at the
    // end of this frame.
    EXPECT_EQ(refreshes, 1);  // the first build
    Step(3);
    EXPECT_EQ(refreshes, 1);

    path.AddControlPoint({0, 0, 20});
    path.SetControlPointPosition(0, {0, 0, -5});
    // From z = -5 to z = 20 is 25. The rebuild needed for this answer does not raise the event by
    // itself.
    EXPECT_NEAR(path.Length(), 25.0f, 1e-3f);  // a query in between rebuilds at once
    path.SetControlPointVisible(2, false);
    Step();
    // Two edits, a query and a third edit fall into one frame and are announced together.
    EXPECT_EQ(refreshes, 2);
    // Hiding the last point ends travel at z = 10, which leaves 15 units from z = -5.
    EXPECT_NEAR(path.Length(), 15.0f, 1e-3f);

    path.GetTransform().SetPosition({3, 0, 0});  // nobody asks: the frame's end notices
    Step();
    EXPECT_EQ(refreshes, 3);

    path.Refresh();
    // An explicit refresh announces itself at once, and the following frame finds nothing left to
    // report.
    EXPECT_EQ(refreshes, 4);
    Step();
    EXPECT_EQ(refreshes, 4);
}

TEST_F(PathSplineTest, LoadsPathsConnectionsAndFollowersFromContent) {
    // The references run both ways through the list: object 1 names object 2, which comes later.
    // They can therefore be resolved only once the objects exist.
    const Engine::Scene* scene = LoadSceneJson(R"({"objects": [
        {"id": 1, "name": "ChunkA", "position": [0, 0, 0], "components": [{"type": "PathSpline", "m_smoothness": 0.25,
            "m_controlPoints": [
                {"m_position": [0, 0, -5], "m_visible": false},
                {"m_position": [0, 0, 0]},
                {"m_position": [0, 0, 10], "m_rotation": [0, 45, 0], "m_autoHandles": false,
                 "m_handleIn": [0, 0, -2], "m_handleOut": [0, 0, 2], "m_syncPosition": true, "m_syncRotation": true,
                 "m_followUp": {"m_spline": {"ref": 2}, "m_index": 0}, "m_followUpHeading": "Auto"}]}]},
        {"id": 2, "name": "ChunkB", "position": [0, 0, 12], "components": [{"type": "PathSpline",
            "m_controlPoints": [{"m_position": [0, 0, 0], "m_syncPosition": true}, {"m_position": [5, 0, 10]}]}]},
        {"id": 3, "name": "Join", "position": [1, 0, 11], "rotation": [0, 90, 0], "components": [{"type": "PathConnection",
            "m_points": [{"m_spline": {"ref": 1, "component": "PathSpline"}, "m_index": 2}, {"m_spline": {"ref": 2}, "m_index": 0}]}]},
        {"id": 4, "name": "Runner", "components": [{"type": "PathFollower", "m_spline": {"ref": 1}, "m_speed": 4,
            "m_relativePosition": 0.25, "m_offsetRadius": 1.5, "m_direction": "Backward"}]}
    ]})");
    ASSERT_NE(scene, nullptr);
    PathSpline* a = Find("ChunkA")->GetComponent<PathSpline>();
    PathSpline* b = Find("ChunkB")->GetComponent<PathSpline>();
    Engine::PathFollower* follower = Find("Runner")->GetComponent<Engine::PathFollower>();
    // Stops the test before a missing component is dereferenced below.
    ASSERT_TRUE(a && b && follower);

    ASSERT_EQ(a->ControlPointCount(), 3u);
    EXPECT_EQ(a->Smoothness(), 0.25f);
    // Indices count hidden points too, so the first visible point of the three is number 1.
    EXPECT_EQ(a->FirstVisibleControlPoint().Index(), 1);
    const Engine::PathPointRef end = a->LastVisibleControlPoint();
    EXPECT_EQ(end.FollowUp(), b->GetPoint(0));
    EXPECT_EQ(end.FollowUpHeading(), Engine::PathHeading::Auto);
    EXPECT_TRUE(end.SyncRotation());
    // The connection already holds both joined points at its position.
    EXPECT_LT(Distance(end.Position(), {1, 0, 11}), 1e-4f);
    EXPECT_LT(Distance(b->GetControlPointPosition(0), {1, 0, 11}), 1e-4f);
    // The connection turned the point 90 degrees; its manual handle, in the point's frame, turned with it.
    EXPECT_LT(Distance(a->GetControlPointHandleOut(2), {2, 0, 0}), 1e-4f);

    EXPECT_EQ(follower->Path(), a);
    EXPECT_EQ(follower->Speed(), 4.0f);
    EXPECT_EQ(follower->Direction(), Engine::PathDirection::Backward);
    EXPECT_EQ(follower->OffsetRadius(), 1.5f);
    Step();
    // One frame at speed 4 covers 4 / 60 units, subtracted because the follower travels backward
    // from a quarter of the way.
    EXPECT_NEAR(follower->Distance(), a->RelativePositionToDistance(0.25f) - 4.0f / 60.0f, 1e-3f);
}

TEST_F(PathSplineTest, AHandleToARemovedPointIsNotValid) {
    PathSpline& path = MakePath("Shrinking", {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    const Engine::PathPointRef last = path.GetPoint(2);
    ASSERT_TRUE(last.Valid());
    path.RemoveControlPoint(0);
    // The handle stands for index 2, and two points are left. It does not follow the point it was
    // taken from, which is now number 1.
    EXPECT_FALSE(last.Valid());
    last.SetPosition({9, 9, 9});  // does nothing
    // Reading through an invalid handle gives a zero vector instead of failing.
    EXPECT_EQ(last.Position(), Vector3(0.0f));
    // The end is still where it was, so the write through the invalid handle did not land on
    // another point.
    EXPECT_LT(Distance(path.GetPositionAtRelativePosition(1.0f), {0, 0, 10}), 1e-4f);
}

TEST_F(PathSplineTest, AFollowUpToAMissingPointIsReported) {
    // The capture has to exist before the scene is loaded, because the report is made during
    // loading.
    Engine::LogCapture log;
    LoadSceneJson(R"({"objects": [
        {"id": 1, "name": "Short", "components": [{"type": "PathSpline", "m_controlPoints": [{"m_position": [0, 0, 0]}]}]},
        {"id": 2, "name": "Pointing", "components": [{"type": "PathSpline", "m_controlPoints": [
            {"m_position": [0, 0, 0]}, {"m_position": [0, 0, 5], "m_followUp": {"m_spline": {"ref": 1}, "m_index": 3}}]}]}
    ]})");
    // The message names the path and point holding the follow-up as well as the target, so an
    // author can find the entry in the content.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "path \"Pointing\", control point 1"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "names point 3 of path \"Short\", which has 1 points"));
}

}  // namespace
