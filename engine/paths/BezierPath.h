#pragma once
// The geometry of a Bezier path: control points joined by cubic segments, measured
// by arc length so that a relative position (0 at the start, 1 at the end) maps
// evenly onto distance along the path.
//
// The travelled path runs from the first to the last visible control point; hidden
// points outside that range only shape the automatic handles at the ends. Every
// change to the points resolves the automatic handles and resamples the arc-length
// table at once, so queries are always consistent with the points.
//
// The points are in the path's own space. A placement matrix (identity by default)
// puts the path somewhere else: segments, lengths and every query are then in the
// placed space, measured there, so a scaled path is still even by distance.

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/paths/ArcLengthTable.h"
#include "engine/paths/BezierControlPoint.h"
#include "engine/paths/BezierCurve.h"
#include "engine/paths/PathSample.h"

namespace Engine {

class BezierPath {
public:
    // Automatic handles are this fraction of the distance to the neighbour: about
    // what keeps evenly spaced points on a circle on the circle.
    static constexpr float DEFAULT_SMOOTHNESS = 0.35f;

    BezierPath() = default;
    explicit BezierPath(std::vector<BezierControlPoint> points, float smoothness = DEFAULT_SMOOTHNESS);

    // The points, with automatic handles resolved.
    const std::vector<BezierControlPoint>& Points() const { return m_points; }
    std::size_t PointCount() const { return m_points.size(); }
    const BezierControlPoint& Point(std::size_t index) const;

    void SetPoints(std::vector<BezierControlPoint> points);
    void SetPointsAndPlacement(std::vector<BezierControlPoint> points, const Matrix4& pathToPlaced);
    void SetPoint(std::size_t index, const BezierControlPoint& point);
    // Appends a point with automatic handles; returns its index.
    std::size_t AddPoint(const Vector3& position);
    std::size_t AddPoint(const BezierControlPoint& point);
    void InsertPoint(std::size_t index, const BezierControlPoint& point);
    void RemovePoint(std::size_t index);
    void Clear();

    float Smoothness() const { return m_smoothness; }
    void SetSmoothness(float smoothness);

    const Matrix4& Placement() const { return m_placement; }
    void SetPlacement(const Matrix4& pathToPlaced);

    // Ends of the travelled range; none when no point is visible.
    std::optional<std::size_t> FirstVisiblePoint() const { return m_firstVisible; }
    std::optional<std::size_t> LastVisiblePoint() const { return m_lastVisible; }

    float Length() const { return Table().Length(); }
    const std::vector<BezierCurve>& Segments() const { return m_segments; }

    // Relative positions are clamped to [0, 1]. A path without a travelled segment
    // reads as its single visible point (or the origin), facing along the point.
    PathSample Evaluate(float relativePosition) const;
    Vector3 GetPosition(float relativePosition) const { return Evaluate(relativePosition).m_position; }
    Vector3 GetTangent(float relativePosition) const { return Evaluate(relativePosition).m_tangent; }

    // Distance along the (placed) path <-> relative position, both clamped to the path.
    float DistanceToRelativePosition(float distance) const;
    float RelativePositionToDistance(float relativePosition) const;
    // The relative position of the place on the path nearest to `point` (placed space).
    float GetNearestRelativePosition(const Vector3& point) const;
    // The relative position of a control point: 0 for hidden points before the
    // travelled range, 1 for those after it.
    float GetPointRelativePosition(std::size_t index) const;

private:
    void Rebuild();
    Vector3 PlacePoint(const Vector3& point) const;
    Vector3 PlaceDirection(const Vector3& direction) const;
    PathSample SampleAt(const CurveLocation& location) const;
    const ArcLengthTable& Table() const;

    std::vector<BezierControlPoint> m_points;
    float m_smoothness = DEFAULT_SMOOTHNESS;
    Matrix4 m_placement{1.0f};
    std::vector<Vector3> m_placedUps;  // each point's up in the placed space
    std::optional<std::size_t> m_firstVisible;
    std::optional<std::size_t> m_lastVisible;
    std::vector<BezierCurve> m_segments;  // segment k runs from point first + k to first + k + 1
    // Sampled on demand from m_segments (hence mutable; a path is used by one thread).
    mutable ArcLengthTable m_table;
    mutable bool m_tableStale = false;
};

}  // namespace Engine
