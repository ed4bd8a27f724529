/*
 * Moves an object along a path by distance and turns the result into a position and facing. Update
 * makes a distance from speed and frame time, Move walks it along the path and over follow-ups,
 * and Place writes the result to the transform. The place is stored as a relative position and
 * turned into world units for each stretch. A crossing can change path, relative position and
 * direction together, so a path pointer taken before Move may be outdated after it.
 */
#include "engine/paths/PathFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/paths/PathSpline.h"
#include "engine/scene/Transform.h"
#include "engine/world/World.h"

namespace Engine {
namespace {

// std::clamp would pass NaN through, because comparisons with NaN are false, so NaN becomes the
// start of the path.
float Clamped(float relativePosition) {
    return std::isnan(relativePosition) ? 0.0f : std::clamp(relativePosition, 0.0f, 1.0f);
}

}  // namespace

void PathFollower::SetPath(Ref<PathSpline> path) {
    // Keeps the fraction, not the distance: 0.5 on a path of length 10 becomes 0.5 on one of
    // length 40, which is 20 units along.
    SetPath(std::move(path), m_relativePosition);
}

void PathFollower::SetPath(Ref<PathSpline> path, float relativePosition) {
    m_spline = std::move(path);
    m_relativePosition = Clamped(relativePosition);
    m_endReached = false;
    Place();
}

void PathFollower::SetRelativePosition(float relativePosition) {
    m_relativePosition = Clamped(relativePosition);
    m_endReached = false;
    Place();
}

float PathFollower::Distance() const {
    const PathSpline* path = m_spline.Get();
    return path ? path->RelativePositionToDistance(m_relativePosition) : 0.0f;
}

void PathFollower::SetDistance(float distance) {
    const PathSpline* path = m_spline.Get();
    // Without a path there is no length to convert with, so the position goes back to 0.
    SetRelativePosition(path ? path->DistanceToRelativePosition(distance) : 0.0f);
}

void PathFollower::SetDirection(PathDirection direction) {
    m_direction = direction;
}

void PathFollower::Move(float distance) {
    PathSpline* path = m_spline.Get();
    if (path == nullptr || !(std::fabs(distance) > 0.0f)) {  // also NaN
        Place();
        return;
    }
    const bool againstDirection = distance < 0.0f;
    // A negative distance flips the heading: direction Forward with distance -2 travels towards 0.
    bool forward = (m_direction == PathDirection::Forward) != againstDirection;
    float remaining = std::fabs(distance);

    for (int crossings = 0;; ++crossings) {
        const float length = path->Length();
        const float along = m_relativePosition * length;
        const float toEnd = forward ? length - along : along;
        // Landing exactly on the end still counts as being on the path; the end is reached by the
        // next step that tries to go further. At 8 of 10 units, a step of 5 uses up 2 and carries
        // 3 over.
        if (remaining <= toEnd) {
            m_relativePosition = path->DistanceToRelativePosition(forward ? along + remaining : along - remaining);
            m_endReached = false;
            break;
        }

        // Off the end: carry the rest over a follow-up, or stop here.
        remaining -= toEnd;
        m_relativePosition = forward ? 1.0f : 0.0f;
        const PathPointRef end = forward ? path->LastVisibleControlPoint() : path->FirstVisibleControlPoint();
        const PathPointRef next = end.FollowUp();
        if (!next.Valid()) {
            if (!m_endReached) {
                // Set before raising, so that a handler which repositions the follower can clear
                // it and have that last.
                m_endReached = true;
                m_onEndReached.Raise();  // a handler may give us a new path: Place() below reads it afresh
            }
            break;
        }
        // Paths without length use up none of the remaining distance, so without this limit the
        // loop might not finish. The error is logged once per follower.
        if (crossings == MAX_CROSSINGS_PER_STEP) {
            if (!m_loopReported) {
                Log::Error("Paths", "follower \"" + Name() + "\": follow-ups loop through paths without length at \"" +
                                        path->Name() + "\"; holding it there");
                m_loopReported = true;
            }
            break;
        }

        path = next.Spline();
        m_spline = Ref<PathSpline>(path);
        m_relativePosition = next.RelativePosition();
        switch (end.FollowUpHeading()) {
            case PathHeading::Auto:
                // A follow-up into the middle of a path, say at 0.5, keeps the current heading.
                if (m_relativePosition <= 0.0f)
                    forward = true;
                else if (m_relativePosition >= 1.0f)
                    forward = false;
                break;
            case PathHeading::Forward:
                forward = true;
                break;
            case PathHeading::Backward:
                forward = false;
                break;
        }
        // Undoes the flip made at the start of the step. With a negative distance and travel
        // towards 0, the stored direction is Forward, so the next negative step keeps going the
        // same way.
        m_direction = forward != againstDirection ? PathDirection::Forward : PathDirection::Backward;
        m_endReached = false;
    }
    Place();
}

void PathFollower::Place() {
    const PathSpline* path = m_spline.Get();
    if (path == nullptr) return;
    const PathSample sample = path->GetSampleAtRelativePosition(m_relativePosition, Space::World);
    // Facing depends on the direction and the sign of the speed, not on the distance last given to
    // Move.
    const bool facingForward = (m_direction == PathDirection::Forward) != (m_speed < 0.0f);
    GetTransform().SetPositionAndRotation(
        sample.m_position - sample.Right() * m_offsetRadius,
        LookRotation(facingForward ? sample.m_tangent : -sample.m_tangent, sample.m_up));
}

void PathFollower::Start() {
    Place();
}

void PathFollower::Update() {
    // A zero step still places the object, so a standing follower stays on a path that is itself
    // moving.
    Move(m_speed * GetWorld().Time().DeltaTime());
}

}  // namespace Engine
