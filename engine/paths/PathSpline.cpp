/*
 * Keeps authored control points in local space and derives from them a world-space curve that
 * answers the geometry queries. Edits only set a dirty flag; queries that depend on the curve go
 * through EnsureBuilt, which rebuilds after an edit and re-places the curve after the object has
 * moved. A build also writes resolved rotations and handles back into the stored points, so even a
 * const query can change them. Rebuilds are collected in a flag that LateUpdate turns into one
 * notification.
 */
#include "engine/paths/PathSpline.h"

#include <cassert>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"

namespace Engine {
namespace {

constexpr std::string_view kTag = "Paths";

// Passes on what shapes the curve. Rotation sync becomes the keep-heading flag; position sync and
// the follow-up have no influence on the geometry and are left out.
BezierControlPoint Geometry(const PathControlPoint& point) {
    BezierControlPoint geometry;
    geometry.m_position = point.m_position;
    geometry.m_rotation = point.m_rotation;
    geometry.m_handleIn = point.m_handleIn;
    geometry.m_handleOut = point.m_handleOut;
    geometry.m_autoHandles = point.m_autoHandles;
    geometry.m_keepHeading = point.m_syncRotation;
    geometry.m_visible = point.m_visible;
    return geometry;
}

Vector3 UnitOr(const Vector3& v, const Vector3& fallback) {
    const float length = glm::length(v);
    // Avoids dividing by a zero length, as when a vector has collapsed; a NaN length fails the
    // comparison too and gives the fallback.
    return length > 1e-12f ? v / length : fallback;
}

PathSample ToLocal(const Transform& transform, const PathSample& world) {
    PathSample local;
    local.m_position = transform.InverseTransformPoint(world.m_position);
    local.m_tangent = UnitOr(transform.InverseTransformVector(world.m_tangent), Vec3::Forward);
    const Vector3 up = transform.InverseTransformVector(world.m_up);
    // The inverse transform can change angles, so up may no longer be perpendicular to the
    // tangent. Its part along the tangent is removed first: with tangent (0, 0, 1), up (0, 2, 0.5)
    // becomes (0, 2, 0) and then (0, 1, 0).
    local.m_up = UnitOr(up - local.m_tangent * glm::dot(up, local.m_tangent), Vec3::Up);
    return local;
}

}  // namespace

PathSpline& PathSpline::Create(World& world, std::string name, Transform* parent) {
    // The new game object holds the component; the caller gets a reference and does not own it.
    return world.CreateGameObject(std::move(name), parent).AddComponent<PathSpline>();
}

// Stops in builds with asserts. Without them it returns false, and callers then skip the write or
// return a neutral value.
bool PathSpline::CheckIndex(std::size_t index) const {
    assert(index < m_controlPoints.size() && "PathSpline: control point index out of range");
    return index < m_controlPoints.size();
}

// Has three outcomes: a full build when points changed, a new placement when only the object
// moved, and nothing when neither did. Members that read resolved rotations, handles or the curve
// must call it first.
void PathSpline::EnsureBuilt() const {
    const Transform& transform = GetTransform();
    // Most calls find nothing changed: the pose version says so without a matrix.
    if (!m_dirty && m_placementSeen && transform.PoseVersion() == m_builtPoseVersion) return;
    const Matrix4& placement = transform.LocalToWorldMatrix();
    // Recorded even if the matrix turns out equal, so a pose that was set to the same value costs
    // one matrix comparison and later calls leave early.
    m_builtPoseVersion = transform.PoseVersion();
    m_placementSeen = true;
    if (m_dirty) {
        std::vector<BezierControlPoint> geometry;
        geometry.reserve(m_controlPoints.size());
        for (const PathControlPoint& point : m_controlPoints) geometry.push_back(Geometry(point));
        m_geometry.SetPointsAndPlacement(std::move(geometry), placement);
        // Keep the stored points in step with what automatic handles made of them.
        for (std::size_t i = 0; i < m_controlPoints.size(); ++i) {
            // Rotation and handles are written together because the handles are stored in the
            // frame of that rotation. The members are assigned directly: marking the path changed
            // here would make each query build again.
            const BezierControlPoint& resolved = m_geometry.Point(i);
            m_controlPoints[i].m_rotation = resolved.m_rotation;
            m_controlPoints[i].m_handleIn = resolved.m_handleIn;
            m_controlPoints[i].m_handleOut = resolved.m_handleOut;
        }
    } else if (placement != m_builtPlacement) {
        // The stored points are local, so moving the object leaves them as they are.
        m_geometry.SetPlacement(placement);
    } else {
        return;
    }
    m_builtPlacement = placement;
    m_dirty = false;
    // Stays set until the next notification, so several rebuilds within a frame are reported once.
    m_rebuiltSinceNotice = true;
}

// ---- control points

const std::vector<PathControlPoint>& PathSpline::ControlPoints() const {
    // Returns the path's own list, not a copy. Adding or removing points can invalidate references
    // into it, and after an edit the resolved values are current again only once a query has built
    // the path.
    EnsureBuilt();
    return m_controlPoints;
}

const PathControlPoint& PathSpline::GetControlPoint(std::size_t index) const {
    EnsureBuilt();
    // The index must be in range, as there is no neutral point to return a reference to.
    // PathPointRef checks Valid() before calling this.
    assert(index < m_controlPoints.size() && "PathSpline: control point index out of range");
    return m_controlPoints[index];
}

PathPointRef PathSpline::GetPoint(std::size_t index) {
    // The result can be ignored: a handle with a bad index is simply not Valid().
    CheckIndex(index);
    return PathPointRef(Ref<PathSpline>(this), static_cast<int>(index));
}

PathPointRef PathSpline::FirstVisibleControlPoint() {
    // Visibility is looked up in the built geometry, so a pending edit has to be applied first.
    EnsureBuilt();
    const auto index = m_geometry.FirstVisiblePoint();
    return index ? PathPointRef(Ref<PathSpline>(this), static_cast<int>(*index)) : PathPointRef();
}

PathPointRef PathSpline::LastVisibleControlPoint() {
    EnsureBuilt();
    const auto index = m_geometry.LastVisiblePoint();
    return index ? PathPointRef(Ref<PathSpline>(this), static_cast<int>(*index)) : PathPointRef();
}

std::size_t PathSpline::AddControlPoint(const Vector3& position, Space space) {
    PathControlPoint point;
    // Converted once, on adding; afterwards the point moves along with the path's object.
    point.m_position = space == Space::World ? GetTransform().InverseTransformPoint(position) : position;
    return AddControlPoint(point);
}

std::size_t PathSpline::AddControlPoint(const PathControlPoint& point) {
    m_controlPoints.push_back(point);
    MarkChanged();
    return m_controlPoints.size() - 1;
}

void PathSpline::InsertControlPoint(std::size_t index, const PathControlPoint& point) {
    assert(index <= m_controlPoints.size() && "PathSpline: insertion index out of range");
    // An index equal to the count is allowed and appends: with 3 points, inserting at 3 makes the
    // new point the last.
    if (index > m_controlPoints.size()) return;
    m_controlPoints.insert(m_controlPoints.begin() + static_cast<std::ptrdiff_t>(index), point);
    MarkChanged();
}

void PathSpline::RemoveControlPoint(std::size_t index) {
    if (!CheckIndex(index)) return;
    // Follow-ups that name points by index are not renumbered. After point 0 is removed, a
    // follow-up to index 2 means the point that used to be 3.
    m_controlPoints.erase(m_controlPoints.begin() + static_cast<std::ptrdiff_t>(index));
    MarkChanged();
}

void PathSpline::SetControlPoint(std::size_t index, const PathControlPoint& point) {
    if (!CheckIndex(index)) return;
    // Replaces the whole point, including its sync flags and follow-up.
    m_controlPoints[index] = point;
    MarkChanged();
}

void PathSpline::SetControlPoints(std::vector<PathControlPoint> points) {
    m_controlPoints = std::move(points);
    MarkChanged();
}

void PathSpline::ClearControlPoints() {
    m_controlPoints.clear();
    MarkChanged();
}

Vector3 PathSpline::GetControlPointPosition(std::size_t index, Space space) const {
    if (!CheckIndex(index)) return Vector3(0.0f);
    // Needs no build, because building resolves rotations and handles but leaves positions alone.
    const Vector3& local = m_controlPoints[index].m_position;
    return space == Space::World ? GetTransform().TransformPoint(local) : local;
}

void PathSpline::SetControlPointPosition(std::size_t index, const Vector3& position, Space space) {
    if (!CheckIndex(index)) return;
    m_controlPoints[index].m_position =
        space == Space::World ? GetTransform().InverseTransformPoint(position) : position;
    MarkChanged();
}

Quaternion PathSpline::GetControlPointRotation(std::size_t index, Space space) const {
    if (!CheckIndex(index)) return IdentityRotation();
    // Automatic handles may turn the point, so the stored rotation is current only after a build.
    EnsureBuilt();
    const Quaternion& local = m_controlPoints[index].m_rotation;
    return space == Space::World ? glm::normalize(GetTransform().Rotation() * local) : local;
}

void PathSpline::SetControlPointRotation(std::size_t index, const Quaternion& rotation, Space space) {
    if (!CheckIndex(index)) return;
    // The inverse of the conversion in GetControlPointRotation: taking the object's rotation off
    // the left leaves the local one. Normalising keeps rounding errors from building up.
    m_controlPoints[index].m_rotation =
        space == Space::World ? glm::normalize(glm::inverse(GetTransform().Rotation()) * rotation) : rotation;
    MarkChanged();
}

Vector3 PathSpline::GetControlPointHandleIn(std::size_t index, Space space) const {
    if (!CheckIndex(index)) return Vector3(0.0f);
    EnsureBuilt();
    const PathControlPoint& point = m_controlPoints[index];
    // Handles are stored in the point's own rotated frame. A stored (0, 0, 3) on a point turned 90
    // degrees about Y is (3, 0, 0) in path space. It is then transformed as a vector, since it is
    // an offset and must not pick up the object's position.
    const Vector3 local = point.m_rotation * point.m_handleIn;
    return space == Space::World ? GetTransform().TransformVector(local) : local;
}

Vector3 PathSpline::GetControlPointHandleOut(std::size_t index, Space space) const {
    if (!CheckIndex(index)) return Vector3(0.0f);
    EnsureBuilt();
    const PathControlPoint& point = m_controlPoints[index];
    const Vector3 local = point.m_rotation * point.m_handleOut;
    return space == Space::World ? GetTransform().TransformVector(local) : local;
}

void PathSpline::SetControlPointHandles(std::size_t index, const Vector3& handleIn, const Vector3& handleOut,
                                        Space space) {
    if (!CheckIndex(index)) return;
    EnsureBuilt();  // the point's resolved rotation is the frame the handles are stored in
    PathControlPoint& point = m_controlPoints[index];
    const Vector3 localIn = space == Space::World ? GetTransform().InverseTransformVector(handleIn) : handleIn;
    const Vector3 localOut = space == Space::World ? GetTransform().InverseTransformVector(handleOut) : handleOut;
    // Reverses what the getters do: world to path space first, then into the point's frame.
    const Quaternion toPoint = glm::inverse(point.m_rotation);
    point.m_handleIn = toPoint * localIn;
    point.m_handleOut = toPoint * localOut;
    // Left on, the next build would replace the handles just set.
    point.m_autoHandles = false;
    MarkChanged();
}

void PathSpline::SetControlPointAutoHandles(std::size_t index, bool on) {
    if (!CheckIndex(index)) return;
    // Switching off keeps the handles that the last build wrote, so manual editing starts from the
    // automatic shape.
    m_controlPoints[index].m_autoHandles = on;
    MarkChanged();
}

void PathSpline::SetControlPointVisible(std::size_t index, bool visible) {
    if (!CheckIndex(index)) return;
    // Hiding or showing an end point changes the travelled range, so the same relative position
    // can then mean a different place.
    m_controlPoints[index].m_visible = visible;
    MarkChanged();
}

void PathSpline::SetControlPointSync(std::size_t index, bool position, bool rotation) {
    if (!CheckIndex(index)) return;
    m_controlPoints[index].m_syncPosition = position;
    // Rotation sync affects how automatic handles are resolved, which is why the path is marked
    // changed.
    m_controlPoints[index].m_syncRotation = rotation;
    MarkChanged();
}

void PathSpline::SetControlPointFollowUp(std::size_t index, const PathPointRef& next, PathHeading heading) {
    if (!CheckIndex(index)) return;
    // Followers read this when they run off the end. Since nothing is rebuilt, changing it does
    // not lead to OnRefreshed.
    m_controlPoints[index].m_followUp = next;
    m_controlPoints[index].m_followUpHeading = heading;
}

void PathSpline::SetSmoothness(float smoothness) {
    m_smoothness = smoothness;
    MarkChanged();
}

// ---- geometry

float PathSpline::Length() const {
    EnsureBuilt();
    return m_geometry.Length();
}

PathSample PathSpline::GetSampleAtRelativePosition(float relativePosition, Space space) const {
    EnsureBuilt();
    const PathSample world = m_geometry.Evaluate(relativePosition);
    // The curve is evaluated in world space, and a local answer is converted back from it, so
    // relative positions mean the same place in both spaces.
    return space == Space::World ? world : ToLocal(GetTransform(), world);
}

Vector3 PathSpline::GetPositionAtRelativePosition(float relativePosition, Space space) const {
    return GetSampleAtRelativePosition(relativePosition, space).m_position;
}

Vector3 PathSpline::GetTangentAtRelativePosition(float relativePosition, Space space) const {
    return GetSampleAtRelativePosition(relativePosition, space).m_tangent;
}

Quaternion PathSpline::GetRotationAtRelativePosition(float relativePosition, Space space) const {
    return GetSampleAtRelativePosition(relativePosition, space).Rotation();
}

float PathSpline::DistanceToRelativePosition(float distance) const {
    EnsureBuilt();
    return m_geometry.DistanceToRelativePosition(distance);
}

float PathSpline::RelativePositionToDistance(float relativePosition) const {
    EnsureBuilt();
    return m_geometry.RelativePositionToDistance(relativePosition);
}

float PathSpline::GetNearestRelativePosition(const Vector3& worldPoint) const {
    EnsureBuilt();
    return m_geometry.GetNearestRelativePosition(worldPoint);
}

std::optional<PathSpline::Bounds> PathSpline::WorldBounds() const {
    EnsureBuilt();
    const std::vector<BezierCurve>& segments = m_geometry.Segments();
    if (segments.empty()) return std::nullopt;
    // Starts from a point of the curve, not from zero, which would wrongly pull the world origin
    // into the box.
    Bounds bounds{segments.front().m_start, segments.front().m_start};
    for (const BezierCurve& segment : segments) {
        // A Bezier segment stays within the hull of its four points, so the box contains the curve
        // but can be larger. With ends at height 0 and both handles at height 3, the box reaches 3
        // while the curve peaks at 2.25.
        for (const Vector3& point : {segment.m_start, segment.m_startHandle, segment.m_endHandle, segment.m_end}) {
            bounds.min = glm::min(bounds.min, point);
            bounds.max = glm::max(bounds.max, point);
        }
    }
    return bounds;
}

float PathSpline::GetControlPointRelativePosition(std::size_t index) const {
    if (!CheckIndex(index)) return 0.0f;
    EnsureBuilt();
    return m_geometry.GetPointRelativePosition(index);
}

// ---- refresh

void PathSpline::Refresh() {
    // Marking the path first forces a full build even if nothing was edited.
    MarkChanged();
    EnsureBuilt();
    // Cleared before raising, so LateUpdate does not report this build again, while a rebuild
    // caused by a handler is still reported.
    m_rebuiltSinceNotice = false;
    m_onRefreshed.Raise();
}

void PathSpline::Awake() {
    // Authored follow-ups are checked once, when the whole file has been built.
    for (std::size_t i = 0; i < m_controlPoints.size(); ++i) {
        const PathPointRef& followUp = m_controlPoints[i].m_followUp;
        // A follow-up without a path is the normal unset case and passes silently; what gets
        // logged is an existing path that lacks the named point. The follow-up is left as it is,
        // and Move stops at it because it is not Valid().
        if (followUp.Spline() != nullptr && !followUp.Valid()) {
            Log::Error(kTag, "path \"" + Name() + "\", control point " + std::to_string(i) +
                                 ": the follow-up names point " + std::to_string(followUp.m_index) + " of path \"" +
                                 followUp.Spline()->Name() + "\", which has " +
                                 std::to_string(followUp.Spline()->ControlPointCount()) +
                                 " points; followers will stop here");
        }
    }
}

void PathSpline::LateUpdate() {
    EnsureBuilt();  // also notices a moved object
    if (!m_rebuiltSinceNotice) return;
    // Cleared before the handlers run: if one edits the path and a query rebuilds it, the flag is
    // set again and the next LateUpdate raises the event for it.
    m_rebuiltSinceNotice = false;
    m_onRefreshed.Raise();
}

}  // namespace Engine
