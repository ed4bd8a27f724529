/*
 * Keeps a chain of placed cubic segments in step with an editable list of control points. Each
 * mutator changes the points, smoothness or placement and then calls Rebuild, which recomputes
 * handles, visible range, segments and ups straight away but only marks the arc-length table
 * stale. Evaluate turns a relative position into a distance, has the table turn that into a
 * segment and parameter, and samples there. The table is refilled inside const queries, so the
 * first such read after a change writes to the object.
 */
#include "engine/paths/BezierPath.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/paths/AutomaticHandles.h"

namespace Engine {
namespace {

// `up` made perpendicular to the unit `tangent`; world up, then any perpendicular,
// when `up` runs along the tangent.
Vector3 PerpendicularUp(const Vector3& up, const Vector3& tangent) {
    // When both `up` and the tangent equal Vec3::Up, the first two candidates flatten to zero and
    // forward is taken. The result is divided by its length, so `up` need not be a unit vector.
    for (const Vector3& candidate : {up, Vec3::Up, Vec3::Forward}) {
        const Vector3 flattened = candidate - tangent * glm::dot(candidate, tangent);
        const float length = glm::length(flattened);
        if (length > 1e-4f) return flattened / length;
    }
    // Reached when no candidate passes the test, as with a NaN tangent, which makes every
    // comparison false.
    return Vec3::Up;
}

// Unit length, or forward for a direction a degenerate placement flattened away.
Vector3 Normalised(const Vector3& v) {
    const float length = glm::length(v);
    return length > 1e-12f ? v / length : Vec3::Forward;
}

}  // namespace

BezierPath::BezierPath(std::vector<BezierControlPoint> points, float smoothness)
    : m_points(std::move(points)), m_smoothness(smoothness) {
    Rebuild();
}

const BezierControlPoint& BezierPath::Point(std::size_t index) const {
    assert(index < m_points.size() && "BezierPath: control point index out of range");
    return m_points[index];
}

void BezierPath::SetPoints(std::vector<BezierControlPoint> points) {
    m_points = std::move(points);
    Rebuild();
}

// Sets both before a single Rebuild; SetPoints followed by SetPlacement would rebuild twice, the
// first time with the new points under the old placement.
void BezierPath::SetPointsAndPlacement(std::vector<BezierControlPoint> points, const Matrix4& pathToPlaced) {
    m_points = std::move(points);
    m_placement = pathToPlaced;
    Rebuild();
}

// The stored point can differ from the one passed in: with automatic handles on, Rebuild
// overwrites its handles, and may turn it unless it keeps its heading.
void BezierPath::SetPoint(std::size_t index, const BezierControlPoint& point) {
    assert(index < m_points.size() && "BezierPath: control point index out of range");
    m_points[index] = point;
    Rebuild();
}

std::size_t BezierPath::AddPoint(const Vector3& position) {
    BezierControlPoint point;
    point.m_position = position;
    return AddPoint(point);
}

std::size_t BezierPath::AddPoint(const BezierControlPoint& point) {
    m_points.push_back(point);
    Rebuild();
    return m_points.size() - 1;
}

void BezierPath::InsertPoint(std::size_t index, const BezierControlPoint& point) {
    assert(index <= m_points.size() && "BezierPath: insertion index out of range");
    m_points.insert(m_points.begin() + static_cast<std::ptrdiff_t>(index), point);
    Rebuild();
}

void BezierPath::RemovePoint(std::size_t index) {
    assert(index < m_points.size() && "BezierPath: control point index out of range");
    m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(index));
    Rebuild();
}

void BezierPath::Clear() {
    m_points.clear();
    Rebuild();
}

void BezierPath::SetSmoothness(float smoothness) {
    m_smoothness = smoothness;
    Rebuild();
}

void BezierPath::SetPlacement(const Matrix4& pathToPlaced) {
    m_placement = pathToPlaced;
    Rebuild();
}

Vector3 BezierPath::PlacePoint(const Vector3& point) const {
    return Vector3(m_placement * Vector4(point, 1.0f));
}

// w = 0 leaves out the translation but keeps any scale, so the result is not a unit vector in
// general.
Vector3 BezierPath::PlaceDirection(const Vector3& direction) const {
    return Vector3(m_placement * Vector4(direction, 0.0f));
}

void BezierPath::Rebuild() {
    // Has to come first, because the segments and ups below read the handles and rotations written
    // here. It works on the unplaced points.
    ResolveAutomaticHandles(m_points, m_smoothness);

    m_firstVisible.reset();
    m_lastVisible.reset();
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        if (!m_points[i].m_visible) continue;
        if (!m_firstVisible) m_firstVisible = i;
        m_lastVisible = i;
    }

    m_segments.clear();
    // A single visible point gives first == last and no segments. With only points 1 and 4
    // visible, the loop makes 1-2, 2-3 and 3-4, passing through the hidden ones.
    if (m_firstVisible && *m_lastVisible > *m_firstVisible) {
        for (std::size_t i = *m_firstVisible; i < *m_lastVisible; ++i) {
            // An affine map of a Bezier curve is the curve of the mapped control points.
            const BezierCurve local = BezierCurve::Between(m_points[i], m_points[i + 1]);
            m_segments.push_back({PlacePoint(local.m_start), PlacePoint(local.m_startHandle),
                                  PlacePoint(local.m_endHandle), PlacePoint(local.m_end)});
        }
    }
    // Holds an entry for hidden points too, so it is indexed by point, while m_segments counts
    // from the first visible one.
    m_placedUps.clear();
    for (const BezierControlPoint& point : m_points) m_placedUps.push_back(PlaceDirection(point.m_rotation * Vec3::Up));
    m_tableStale = true;
}

const ArcLengthTable& BezierPath::Table() const {
    // A default-constructed path is not stale: its empty table already matches its empty segment
    // list.
    if (m_tableStale) {
        m_table = ArcLengthTable(m_segments);
        m_tableStale = false;
    }
    return m_table;
}

// Needs at least one segment, which Evaluate checks. If the first visible point is 2, segment 1
// blends the ups of points 3 and 4.
PathSample BezierPath::SampleAt(const CurveLocation& location) const {
    const BezierCurve& curve = m_segments[location.m_segment];
    const std::size_t from = *m_firstVisible + location.m_segment;

    PathSample sample;
    sample.m_position = curve.Evaluate(location.m_u);
    sample.m_tangent = curve.Direction(location.m_u);
    if (sample.m_tangent == Vector3(0.0f))
        sample.m_tangent =
            Normalised(PlaceDirection(m_points[from].m_rotation * Vec3::Forward));  // a segment collapsed to a point
    // The up turns with the points' rotations, so a banked path banks its followers.
    const Vector3 up = m_placedUps[from] * (1.0f - location.m_u) + m_placedUps[from + 1] * location.m_u;
    // The blended up is rarely square to the tangent, and can vanish halfway between two opposite
    // ups; both cases are settled here.
    sample.m_up = PerpendicularUp(up, sample.m_tangent);
    return sample;
}

PathSample BezierPath::Evaluate(float relativePosition) const {
    if (m_segments.empty()) {
        PathSample sample;
        if (m_firstVisible) {
            const BezierControlPoint& point = m_points[*m_firstVisible];
            sample.m_position = PlacePoint(point.m_position);
            sample.m_tangent = Normalised(PlaceDirection(point.m_rotation * Vec3::Forward));
            sample.m_up = PerpendicularUp(m_placedUps[*m_firstVisible], sample.m_tangent);
        }
        return sample;
    }
    return SampleAt(Table().Locate(RelativePositionToDistance(relativePosition)));
}

float BezierPath::DistanceToRelativePosition(float distance) const {
    const float length = Length();
    // Written as a negated comparison so that a NaN length is turned away along with zero, before
    // the division.
    if (!(length > 0.0f) || std::isnan(distance)) return 0.0f;
    return std::clamp(distance / length, 0.0f, 1.0f);
}

float BezierPath::RelativePositionToDistance(float relativePosition) const {
    // std::clamp would pass NaN through, since its comparisons all fail.
    if (std::isnan(relativePosition)) return 0.0f;
    return std::clamp(relativePosition, 0.0f, 1.0f) * Length();
}

float BezierPath::GetNearestRelativePosition(const Vector3& point) const {
    // Table() is brought up to date from m_segments first, so the segment numbers it yields fit
    // the list passed with it.
    return DistanceToRelativePosition(Table().NearestDistance(point, m_segments));
}

float BezierPath::GetPointRelativePosition(std::size_t index) const {
    assert(index < m_points.size() && "BezierPath: control point index out of range");
    // Also answers for a path with no visible point, so m_lastVisible can be dereferenced below.
    if (!m_firstVisible || index <= *m_firstVisible) return 0.0f;
    if (index >= *m_lastVisible) return 1.0f;
    // Only points strictly inside the range get here: with a range of 2 to 5, point 4 is the start
    // of segment 2.
    return DistanceToRelativePosition(Table().SegmentStartDistance(index - *m_firstVisible));
}

}  // namespace Engine
