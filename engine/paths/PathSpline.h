#pragma once
// A path in the scene: Bezier control points stored in the path (in its object's local
// space), measured and queried in world space by arc length, so a relative position
// (0 at the start, 1 at the end) maps evenly onto distance. The travelled range runs
// from the first to the last visible control point.
//
// Editing the points (or moving the path's object) marks the path changed; it is
// rebuilt on the next query: automatic handles are resolved, and the arc-length table
// is resampled in world space. Once per frame, in LateUpdate, a path that was rebuilt
// raises OnRefreshed(); Refresh() rebuilds and raises it at once.
//
// Content: {"type": "PathSpline", "m_smoothness": 0.35, "m_controlPoints": [ ... ]}
// with control points as in PathControlPoint.h.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/math/MathTypes.h"
#include "engine/paths/BezierPath.h"
#include "engine/paths/PathControlPoint.h"
#include "engine/paths/PathPointRef.h"
#include "engine/paths/PathSample.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Engine {

class World;

class PathSpline : public Component {
public:
    // A new object named `name` (under `parent`, if given) carrying an empty path.
    static PathSpline& Create(World& world, std::string name, Transform* parent = nullptr);

    // ---- control points (indices are programming input: out of range asserts)
    // With automatic handles resolved.
    const std::vector<PathControlPoint>& ControlPoints() const;
    std::size_t ControlPointCount() const { return m_controlPoints.size(); }
    const PathControlPoint& GetControlPoint(std::size_t index) const;
    PathPointRef GetPoint(std::size_t index);
    // Handles to the ends of the travelled range; empty when no point is visible.
    PathPointRef FirstVisibleControlPoint();
    PathPointRef LastVisibleControlPoint();

    // Appends a point with automatic handles at `position`; returns its index.
    std::size_t AddControlPoint(const Vector3& position, Space space = Space::World);
    // Appends (or inserts) a point given in the path's local space.
    std::size_t AddControlPoint(const PathControlPoint& point);
    void InsertControlPoint(std::size_t index, const PathControlPoint& point);
    void RemoveControlPoint(std::size_t index);
    void SetControlPoint(std::size_t index, const PathControlPoint& point);
    void SetControlPoints(std::vector<PathControlPoint> points);
    void ClearControlPoints();

    Vector3 GetControlPointPosition(std::size_t index, Space space = Space::World) const;
    void SetControlPointPosition(std::size_t index, const Vector3& position, Space space = Space::World);
    Quaternion GetControlPointRotation(std::size_t index, Space space = Space::World) const;
    void SetControlPointRotation(std::size_t index, const Quaternion& rotation, Space space = Space::World);
    // Handles as offsets from the point, in world space or the path's local space.
    Vector3 GetControlPointHandleIn(std::size_t index, Space space = Space::World) const;
    Vector3 GetControlPointHandleOut(std::size_t index, Space space = Space::World) const;
    // Sets both handles and switches the point's automatic handles off.
    void SetControlPointHandles(std::size_t index, const Vector3& handleIn, const Vector3& handleOut,
                                Space space = Space::World);
    void SetControlPointAutoHandles(std::size_t index, bool on);
    void SetControlPointVisible(std::size_t index, bool visible);
    void SetControlPointSync(std::size_t index, bool position, bool rotation);
    // The point's follow-up; reading it needs no rebuild, so it does not mark the path changed.
    void SetControlPointFollowUp(std::size_t index, const PathPointRef& next, PathHeading heading);

    // Automatic handles are this fraction of the distance to each neighbour.
    float Smoothness() const { return m_smoothness; }
    void SetSmoothness(float smoothness);

    // ---- geometry (relative positions clamped to [0, 1]; distances in world units)
    float Length() const;
    PathSample GetSampleAtRelativePosition(float relativePosition, Space space = Space::World) const;
    Vector3 GetPositionAtRelativePosition(float relativePosition, Space space = Space::World) const;
    Vector3 GetTangentAtRelativePosition(float relativePosition, Space space = Space::World) const;
    Quaternion GetRotationAtRelativePosition(float relativePosition, Space space = Space::World) const;
    float DistanceToRelativePosition(float distance) const;
    float RelativePositionToDistance(float relativePosition) const;
    float GetNearestRelativePosition(const Vector3& worldPoint) const;
    float GetControlPointRelativePosition(std::size_t index) const;
    // A box around the curve in world space (the hull of its segments' control points),
    // for a quick "at least this far" before a nearest-point search; none without a
    // travelled segment.
    struct Bounds {
        Vector3 min;
        Vector3 max;
    };
    std::optional<Bounds> WorldBounds() const;

    // ---- refresh
    void Refresh();
    Event<>& OnRefreshed() { return m_onRefreshed; }

    void Awake() override;
    void LateUpdate() override;

private:
    friend void RegisterPathTypes();

    void MarkChanged() { m_dirty = true; }
    void EnsureBuilt() const;
    bool CheckIndex(std::size_t index) const;

    // Written back with the resolved handles when built, hence mutable.
    mutable std::vector<PathControlPoint> m_controlPoints;
    float m_smoothness = BezierPath::DEFAULT_SMOOTHNESS;

    mutable BezierPath m_geometry;  // in world space
    mutable Matrix4 m_builtPlacement{1.0f};
    mutable std::uint32_t m_builtPoseVersion = 0;  // of the transform when last looked at
    mutable bool m_placementSeen = false;
    mutable bool m_dirty = true;
    mutable bool m_rebuiltSinceNotice = false;
    Event<> m_onRefreshed;
};

}  // namespace Engine
