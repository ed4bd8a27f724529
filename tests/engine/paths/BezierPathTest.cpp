/*
 * Exercises the curve maths of a bare BezierPath, with no world or scene around it. The tests
 * build a path from control points, ask it for lengths, positions, tangents and nearest places,
 * and compare the answers with shapes whose geometry can be worked out by hand, such as straight
 * lines and a quarter circle. What ties them together is the relative position, a number from 0 to
 * 1 that measures the share of the distance travelled and not the Bezier parameter. Tolerances are
 * wider where a position is looked up by distance than where a control point is hit exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/paths/BezierPath.h"

namespace {

using Engine::BezierControlPoint;
using Engine::BezierPath;
using Engine::Vector3;

// Automatic handles have to be switched off for the given ones to count. The handles are offsets
// from the position in the point's own frame, so a test that sets m_rotation afterwards turns them
// too.
BezierControlPoint Manual(const Vector3& position, const Vector3& handleIn, const Vector3& handleOut) {
    BezierControlPoint point;
    point.m_position = position;
    point.m_handleIn = handleIn;
    point.m_handleOut = handleOut;
    point.m_autoHandles = false;
    return point;
}

// The order of the positions is the order of travel. Repeated positions are passed on as they are,
// which the zero-length test relies on.
BezierPath AutoPath(const std::vector<Vector3>& positions) {
    BezierPath path;
    for (const Vector3& position : positions) path.AddPoint(position);
    return path;
}

// The comparison is strict, so a NaN in the result fails the check instead of slipping through,
// and a tolerance of zero would fail even on an exact match.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST(BezierPath, StraightPathIsEvenlyParametrisedByDistance) {
    // Long automatic handles bunch the curve parameter near the ends; the relative
    // position must still map evenly onto distance.
    BezierPath path = AutoPath({{0, 0, 0}, {0, 0, 2}, {0, 0, 10}});
    // The segments are 2 and 8 units long. Their handles lie on the line itself, so the curve adds
    // nothing to the 10 units between the ends.
    EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
    for (float t : {0.0f, 0.1f, 0.2f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        ExpectNear(path.GetPosition(t), {0, 0, 10 * t}, 2e-3f, "position");
        ExpectNear(path.GetTangent(t), {0, 0, 1}, 1e-4f, "tangent");
    }
    // The middle point sits 2 units along a path of 10, hence 2 / 10 = 0.2, although it is halfway
    // by point count.
    EXPECT_NEAR(path.GetPointRelativePosition(1), 0.2f, 1e-4f);

    // Moving a point resamples the table.
    BezierControlPoint end = path.Point(2);
    // This edits a copy. The path knows nothing of the change until SetPoint hands the point back.
    end.m_position = {0, 0, 20};
    path.SetPoint(2, end);
    EXPECT_NEAR(path.Length(), 20.0f, 1e-4f);
    // Half of the new 20 units is z = 10, which now lies well inside the second segment, since the
    // middle point stayed at z = 2.
    ExpectNear(path.GetPosition(0.5f), {0, 0, 10}, 2e-3f, "after the move");
}

TEST(BezierPath, QuarterCircleHasTheArcLength) {
    const float r = 10.0f;
    const float k = 0.5522847f * r;  // handle length of the best cubic quarter circle
    // The curve leaves (10, 0, 0) along +z and arrives at (0, 0, 10) from the +x side. The first
    // point's handle in and the last point's handle out belong to no segment and are there for
    // symmetry.
    BezierPath path({Manual({r, 0, 0}, {0, 0, -k}, {0, 0, k}), Manual({0, 0, r}, {k, 0, 0}, {-k, 0, 0})});
    // acos(-1) is pi, so the expected length is pi / 2 * 10, about 15.708, with 0.01 allowed
    // because a cubic can only approximate a circle.
    EXPECT_NEAR(path.Length(), 0.5f * std::acos(-1.0f) * r, 1e-3f * r);
    // 0.125 is exact in binary, so the sum reaches 1.0 without rounding and the end of the path is
    // tested as well. A step of 0.1 would give no such guarantee.
    for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
        const Vector3 p = path.GetPosition(t);
        EXPECT_NEAR(glm::length(p), r, 3e-3f * r) << t;
        // Evenly by distance: the angle grows with the relative position.
        EXPECT_NEAR(std::atan2(p.z, p.x), t * 0.5f * std::acos(-1.0f), 2e-3f) << t;
        // The tangent of a circle is perpendicular to its radius.
        EXPECT_NEAR(glm::dot(path.GetTangent(t), p / glm::length(p)), 0.0f, 2e-3f) << t;
    }
}

TEST(BezierPath, AutomaticHandlesAreSmoothAcrossInteriorPoints) {
    // The spacing is uneven on purpose: the last gap is 2 units and the one before it about 12, so
    // a join there meets two handles of very different length.
    const BezierPath path = AutoPath({{0, 0, 0}, {4, 0, 5}, {-3, 1, 9}, {2, 0, 20}, {2, 0, 22}});
    // Writing i + 1 on the left avoids an unsigned wrap for an empty path. Here i runs from 1 to
    // 3, leaving out the ends, which have a segment on one side only.
    for (std::size_t i = 1; i + 1 < path.PointCount(); ++i) {
        const float at = path.GetPointRelativePosition(i);
        const float step = 1e-4f;
        // The two samples fall on different segments, just before and just after the shared point.
        // A dot product above 0.9999 allows a kink of about 0.8 degrees.
        const Vector3 before = path.GetTangent(at - step);
        const Vector3 after = path.GetTangent(at + step);
        EXPECT_GT(glm::dot(before, after), 0.9999f) << "point " << i;
        ExpectNear(path.GetPosition(at), path.Point(i).m_position, 1e-3f, "passes through its point");
        // The point was turned to face along the path.
        EXPECT_GT(glm::dot(path.Point(i).m_rotation * Engine::Vec3::Forward, path.GetTangent(at)), 0.9999f) << i;
    }
}

TEST(BezierPath, RelativeStepsCoverEqualDistancesOnACurve) {
    const BezierPath path = AutoPath({{0, 0, 0}, {6, 0, 3}, {0, 0, 8}, {-5, 0, 20}});
    const float step = 0.01f;
    // The bound keeps the second sample on the path. Past 1 it would be clamped to the end and the
    // measured step would come out short.
    for (float t = 0.0f; t + step <= 1.0f; t += 0.07f) {
        // This measures the straight chord, while the path counts arc length. At a hundredth of
        // the path the two differ by less than the tolerance.
        EXPECT_NEAR(glm::distance(path.GetPosition(t), path.GetPosition(t + step)), step * path.Length(), 2e-3f) << t;
    }
}

TEST(BezierPath, NearestRelativePositionFindsThePlaceBesideThePoint) {
    const BezierPath path = AutoPath({{0, 0, 0}, {6, 0, 3}, {0, 0, 8}, {-5, 0, 20}});
    for (float t : {0.05f, 0.3f, 0.47f, 0.8f, 0.95f}) {
        const Engine::PathSample sample = path.Evaluate(t);
        // The offset is perpendicular to the tangent, so the sampled place stays the nearest one
        // as long as the offset, about 0.56 units, is smaller than the bend's radius.
        const Vector3 beside = sample.m_position + sample.Right() * 0.5f + sample.m_up * 0.25f;
        EXPECT_NEAR(path.GetNearestRelativePosition(beside), t, 1e-3f) << t;
    }
    // Both points lie beyond an end, so the answer is clamped and can be compared exactly.
    EXPECT_EQ(path.GetNearestRelativePosition({0, 0, -30}), 0.0f);
    EXPECT_EQ(path.GetNearestRelativePosition({-5, 0, 60}), 1.0f);
}

TEST(BezierPath, ConversionsAndQueriesClampToThePath) {
    const BezierPath path = AutoPath({{0, 0, 0}, {0, 0, 10}});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float distance;
        float relative;
    };
    // NaN needs its own handling: it compares false with both limits, so std::clamp would hand it
    // straight back. The expected answer is the start of the path.
    for (const Case& c : std::vector<Case>{{-5, 0}, {0, 0}, {2.5f, 0.25f}, {10, 1}, {15, 1}, {nan, 0}}) {
        EXPECT_FLOAT_EQ(path.DistanceToRelativePosition(c.distance), c.relative) << c.distance;
    }
    EXPECT_EQ(path.RelativePositionToDistance(3.0f), 10.0f);
    EXPECT_EQ(path.RelativePositionToDistance(-1.0f), 0.0f);
    ExpectNear(path.GetPosition(-2.0f), {0, 0, 0}, 1e-6f, "before the start");
    ExpectNear(path.GetPosition(7.0f), {0, 0, 10}, 1e-6f, "past the end");
    ExpectNear(path.GetPosition(nan), {0, 0, 0}, 1e-6f, "NaN");
}

TEST(BezierPath, HiddenEndPointsShapeThePathButAreNotTravelled) {
    std::vector<BezierControlPoint> points(4);
    points[0].m_position = {-10, 0, 0};
    points[1].m_position = {0, 0, 0};
    points[2].m_position = {0, 0, 10};
    points[3].m_position = {0, 0, 20};
    points[0].m_visible = false;
    points[3].m_visible = false;
    const BezierPath path(points);

    // Travel covers the single segment from point 1 to point 2. The outer two points still take
    // part in working out the automatic handles.
    EXPECT_EQ(path.FirstVisiblePoint(), 1u);
    EXPECT_EQ(path.LastVisiblePoint(), 2u);
    ExpectNear(path.GetPosition(0.0f), {0, 0, 0}, 1e-6f, "start");
    ExpectNear(path.GetPosition(1.0f), {0, 0, 10}, 1e-6f, "end");
    // The hidden neighbour at -x bends the start towards +x + z.
    const Vector3 startTangent = path.GetTangent(0.0f);
    // The line from the previous point (-10, 0, 0) to the next one (0, 0, 10) is (10, 0, 10),
    // which normalises to 0.7071 on both axes. Without the hidden neighbour the start would head
    // straight along +z.
    EXPECT_NEAR(startTangent.x, std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(startTangent.z, std::sqrt(0.5f), 1e-3f);
    // Hidden points have no place on the travelled part, so they report the end they lie beyond.
    EXPECT_EQ(path.GetPointRelativePosition(0), 0.0f);
    EXPECT_EQ(path.GetPointRelativePosition(3), 1.0f);
}

TEST(BezierPath, PathsWithoutSegmentsReadAsTheirPoint) {
    const BezierPath empty;
    EXPECT_EQ(empty.Length(), 0.0f);
    // The visible end points are optional values, so a caller has to check them before use.
    EXPECT_FALSE(empty.FirstVisiblePoint().has_value());
    ExpectNear(empty.GetPosition(0.5f), {0, 0, 0}, 1e-6f, "empty");
    EXPECT_EQ(empty.GetNearestRelativePosition({1, 2, 3}), 0.0f);

    BezierControlPoint lone;
    lone.m_position = {1, 2, 3};
    lone.m_rotation = Engine::Euler(0, 90, 0);
    const BezierPath single({lone});
    ExpectNear(single.GetPosition(0.7f), {1, 2, 3}, 1e-6f, "single");
    // With no segment to take a direction from, the tangent comes from the point's rotation: 90
    // degrees about y turns +z into +x.
    ExpectNear(single.GetTangent(0.7f), {1, 0, 0}, 1e-5f, "faces along its point");
    // The length is zero here, so dividing the distance by it would not give a usable number.
    EXPECT_EQ(single.DistanceToRelativePosition(4.0f), 0.0f);

    // Two points in one place: a path of length zero that still has a direction.
    const BezierPath collapsed = AutoPath({{5, 0, 5}, {5, 0, 5}});
    EXPECT_EQ(collapsed.Length(), 0.0f);
    ExpectNear(collapsed.GetPosition(1.0f), {5, 0, 5}, 1e-6f, "collapsed");
    // No particular direction is expected, just a unit vector. A zero or NaN tangent from
    // normalising a zero-length segment would fail.
    EXPECT_NEAR(glm::length(collapsed.GetTangent(0.5f)), 1.0f, 1e-5f);
}

TEST(BezierPath, TurningAPointTurnsItsHandles) {
    // Manual handles live in the point's frame; a point that keeps its heading has
    // automatic handles along its own forward.
    BezierControlPoint start = Manual({0, 0, 0}, {0, 0, -2}, {0, 0, 2});
    BezierControlPoint end;
    end.m_position = {0, 0, 10};
    // The point keeps its authored rotation instead of being turned along the curve, while the
    // length of its handles is still worked out automatically.
    end.m_keepHeading = true;
    end.m_rotation = Engine::Euler(0, 90, 0);
    start.m_rotation = Engine::Euler(0, 90, 0);
    const BezierPath path({start, end});
    // The handle (0, 0, 2), turned 90 degrees about y, becomes (2, 0, 0).
    ExpectNear(path.GetTangent(0.0f), {1, 0, 0}, 1e-4f, "leaves along its turned handle");
    ExpectNear(path.GetTangent(1.0f), {1, 0, 0}, 1e-4f, "arrives along the kept heading");
    // The automatic length is 0.35 of the 10 units to the neighbour, so the handle ends 3.5 units
    // behind the point, against its +x heading.
    ExpectNear(path.Point(1).HandleInPosition(), {-0.35f * 10, 0, 10}, 1e-4f, "kept heading, automatic length");
}

TEST(BezierPath, APlacedPathIsMeasuredWhereItIsPlaced) {
    // Stretched three times along x and moved: the placed curve is measured, so a
    // relative position still maps evenly onto the placed distance.
    BezierPath path = AutoPath({{0, 0, 0}, {2, 0, 0}, {10, 0, 0}});
    Engine::Matrix4 placement(1.0f);
    // glm matrices are column-major: [0][0] scales x and column 3 holds the translation, whose w
    // has to stay 1 for points to be moved.
    placement[0][0] = 3.0f;
    placement[3] = Engine::Vector4(5, 1, 0, 1);
    path.SetPlacement(placement);
    EXPECT_NEAR(path.Length(), 30.0f, 1e-3f);
    ExpectNear(path.GetPosition(0.0f), {5, 1, 0}, 1e-5f, "start");
    // A tenth of the placed length is 3 units, counted from the placed start at x = 5.
    ExpectNear(path.GetPosition(0.1f), {8, 1, 0}, 3e-3f, "a tenth");
    // x = 20 is 15 of 30 units along. The 3 units of height above the path do not change the
    // nearest place.
    EXPECT_NEAR(path.GetNearestRelativePosition({20, 4, 0}), 0.5f, 1e-3f);
    ExpectNear(path.GetTangent(0.5f), {1, 0, 0}, 1e-4f, "tangent");
}

TEST(BezierPath, ZeroHandlesStillGiveADirectionAtTheEnds) {
    const BezierPath path(
        {Manual({0, 0, 0}, {}, {}), Manual({0, 0, 10}, {0, 0, 0}, {0, 0, 0}), Manual({10, 0, 10}, {}, {})});
    // With a zero handle the curve's first derivative vanishes at the end, so the direction has to
    // come from further along the segment.
    ExpectNear(path.GetTangent(0.0f), {0, 0, 1}, 1e-3f, "start");
    ExpectNear(path.GetTangent(1.0f), {1, 0, 0}, 1e-3f, "end");
    EXPECT_NEAR(path.Length(), 20.0f, 1e-3f);
}

}  // namespace
