/*
 * Tests how a PathConnection imposes its own transform on the control points joined to it. Points
 * are added to a connection object, a frame is stepped so that the connection can act, and the
 * points are then read back through their paths. What reaches a point depends on its two sync
 * flags, one for position and one for rotation.
 */
#include <gtest/gtest.h>

#include "engine/paths/PathConnection.h"
#include "tests/engine/paths/PathsFixture.h"

namespace {

using Engine::PathPointRef;
using Engine::PathSpline;
using Engine::Vector3;
using PathsTestSupport::Distance;

class PathConnectionTest : public PathsTestSupport::PathsFixture {};

TEST_F(PathConnectionTest, StitchingJoinsTwoAuthoredPathsInOnePlaceWithOneHeading) {
    LoadSceneJson(R"({"objects": [
        {"id": 1, "name": "Chunk0", "components": [{"type": "PathSpline", "m_controlPoints": [
            {"m_position": [0, 0, 0]}, {"m_position": [0, 0, 10]}, {"m_position": [3, 0, 20]}]}]},
        {"id": 2, "name": "Chunk1", "position": [3.6, 0, 20.4], "components": [{"type": "PathSpline", "m_controlPoints": [
            {"m_position": [0, 0, 0]}, {"m_position": [-2, 0, 10]}, {"m_position": [-2, 0, 20]}]}]}
    ]})");
    PathSpline& first = *Find("Chunk0")->GetComponent<PathSpline>();
    PathSpline& second = *Find("Chunk1")->GetComponent<PathSpline>();
    Engine::PathConnection& connection = Stitch(first, second);
    Step();

    const PathPointRef a = first.LastVisibleControlPoint();
    const PathPointRef b = second.FirstVisibleControlPoint();
    // The authored ends lie about 0.72 apart, at (3, 0, 20) and (3.6, 0, 20.4), so both have to
    // move to (3.3, 0, 20.2) for the gap to close.
    const Vector3 middle = (Vector3(3, 0, 20) + Vector3(3.6f, 0, 20.4f)) * 0.5f;
    EXPECT_LT(Distance(a.Position(), middle), 1e-4f);
    EXPECT_LT(Distance(b.Position(), middle), 1e-4f);
    EXPECT_LT(Distance(first.GetPositionAtRelativePosition(1.0f), second.GetPositionAtRelativePosition(0.0f)), 1e-4f);
    // Both leave and arrive along the connection's forward: no kink at the join.
    const Vector3 forward = connection.GetTransform().Forward();
    EXPECT_GT(glm::dot(first.GetTangentAtRelativePosition(1.0f), forward), 0.9999f);
    EXPECT_GT(glm::dot(second.GetTangentAtRelativePosition(0.0f), forward), 0.9999f);
    EXPECT_EQ(a.FollowUp(), b);
}

TEST_F(PathConnectionTest, MovingTheConnectionMovesOnlyWhatIsSynced) {
    PathSpline& path = MakePath("Three", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
    // Points with automatic handles are turned to face along the path, which would hide whether a
    // rotation came from the connection.
    for (std::size_t i = 0; i < 3; ++i) path.SetControlPointAutoHandles(i, false);
    // The first flag is position, the second rotation: point 0 takes the position, point 1 the
    // rotation, and point 2 keeps its defaults and takes neither.
    path.SetControlPointSync(0, true, false);
    path.SetControlPointSync(1, false, true);
    Engine::GameObject& object = Create("Joint");
    Engine::PathConnection& connection = object.AddComponent<Engine::PathConnection>();
    for (std::size_t i = 0; i < 3; ++i) connection.AddPoint(path.GetPoint(i));
    connection.AddPoint(path.GetPoint(0));  // joined once only
    EXPECT_EQ(connection.Points().size(), 3u);
    Step();

    object.GetTransform().SetPositionAndRotation({5, 1, 5}, Engine::Euler(0, 45, 0));
    Step();
    EXPECT_LT(Distance(path.GetControlPointPosition(0), {5, 1, 5}), 1e-4f);
    // Point 0 moved with the connection but did not pick up its 45 degree turn.
    EXPECT_LT(Engine::Angle(path.GetControlPointRotation(0), Engine::IdentityRotation()), 1e-2f);
    EXPECT_LT(Distance(path.GetControlPointPosition(1), {0, 0, 10}), 1e-4f);
    EXPECT_LT(Engine::Angle(path.GetControlPointRotation(1), Engine::Euler(0, 45, 0)), 1e-2f);
    EXPECT_LT(Distance(path.GetControlPointPosition(2), {0, 0, 20}), 1e-4f);

    // A joined path that is gone is skipped.
    Engine::Object::Destroy(path.GetGameObject());
    // Destruction takes effect at the end of the frame, so this step has to pass before the
    // connection is moved without its path.
    Step();
    object.GetTransform().SetPosition({0, 0, 0});
    Step();
    // References to the lost path stay in the list. They are passed over, not removed.
    EXPECT_EQ(connection.Points().size(), 3u);
}

}  // namespace
