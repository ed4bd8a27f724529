/*
 * Forwards reads and writes to the control point that a path and an index name, after checking
 * that the point exists. The check is repeated on each call because the path can lose points or
 * disappear while a handle is held. It also keeps bad indices away from the asserts in PathSpline.
 * Writes are const because they change the path and not the handle.
 */
#include "engine/paths/PathPointRef.h"

#include <cassert>

#include "engine/paths/PathSpline.h"

namespace Engine {

bool PathPointRef::Valid() const {
    const PathSpline* spline = m_spline.Get();
    // The sign is tested before the cast, so the default index of -1 is rejected without being
    // turned into a huge unsigned number.
    return spline != nullptr && m_index >= 0 && static_cast<std::size_t>(m_index) < spline->ControlPointCount();
}

Vector3 PathPointRef::Position(Space space) const {
    return Valid() ? m_spline->GetControlPointPosition(static_cast<std::size_t>(m_index), space) : Vector3(0.0f);
}

void PathPointRef::SetPosition(const Vector3& position, Space space) const {
    if (Valid()) m_spline->SetControlPointPosition(static_cast<std::size_t>(m_index), position, space);
}

Quaternion PathPointRef::Rotation(Space space) const {
    return Valid() ? m_spline->GetControlPointRotation(static_cast<std::size_t>(m_index), space) : IdentityRotation();
}

void PathPointRef::SetRotation(const Quaternion& rotation, Space space) const {
    if (Valid()) m_spline->SetControlPointRotation(static_cast<std::size_t>(m_index), rotation, space);
}

float PathPointRef::RelativePosition() const {
    // An invalid handle answers 0, which is also what a point at the start gives; use Valid() to
    // tell them apart.
    return Valid() ? m_spline->GetControlPointRelativePosition(static_cast<std::size_t>(m_index)) : 0.0f;
}

bool PathPointRef::AutoHandles() const {
    return Valid() && m_spline->GetControlPoint(static_cast<std::size_t>(m_index)).m_autoHandles;
}

void PathPointRef::SetAutoHandles(bool on) const {
    if (Valid()) m_spline->SetControlPointAutoHandles(static_cast<std::size_t>(m_index), on);
}

bool PathPointRef::SyncPosition() const {
    return Valid() && m_spline->GetControlPoint(static_cast<std::size_t>(m_index)).m_syncPosition;
}

void PathPointRef::SetSyncPosition(bool on) const {
    if (!Valid()) return;
    // The path sets both sync flags in one call, so the other flag is read and passed back;
    // passing false here would switch rotation sync off.
    m_spline->SetControlPointSync(static_cast<std::size_t>(m_index), on, SyncRotation());
}

bool PathPointRef::SyncRotation() const {
    return Valid() && m_spline->GetControlPoint(static_cast<std::size_t>(m_index)).m_syncRotation;
}

void PathPointRef::SetSyncRotation(bool on) const {
    if (!Valid()) return;
    // Likewise keeps the position flag as it was.
    m_spline->SetControlPointSync(static_cast<std::size_t>(m_index), SyncPosition(), on);
}

PathPointRef PathPointRef::FollowUp() const {
    // Returns a copy, which may itself be invalid when no follow-up is set or its point has been
    // removed, so callers check it before use.
    return Valid() ? m_spline->GetControlPoint(static_cast<std::size_t>(m_index)).m_followUp : PathPointRef();
}

PathHeading PathPointRef::FollowUpHeading() const {
    return Valid() ? m_spline->GetControlPoint(static_cast<std::size_t>(m_index)).m_followUpHeading : PathHeading::Auto;
}

void PathPointRef::SetFollowUp(const PathPointRef& next, PathHeading heading) const {
    // With asserts compiled out, an invalid follow-up is stored as given, and a follower stops at
    // this point as if there were none.
    assert(next.Valid() &&
           "PathPointRef::SetFollowUp: the follow-up must name an existing point (ClearFollowUp removes one)");
    if (Valid()) m_spline->SetControlPointFollowUp(static_cast<std::size_t>(m_index), next, heading);
}

void PathPointRef::ClearFollowUp() const {
    // Resets the heading as well, so no old heading stays behind with the empty follow-up.
    if (Valid())
        m_spline->SetControlPointFollowUp(static_cast<std::size_t>(m_index), PathPointRef(), PathHeading::Auto);
}

}  // namespace Engine
