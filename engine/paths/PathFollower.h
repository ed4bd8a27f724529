#pragma once
// Moves its object along a path: each frame (Update) it advances by speed x scaled
// frame time, in its direction, and puts the object on the path at its relative
// position, shifted sideways by the offset radius, facing the way it moves. A positive
// offset is to the left of the path's forward direction (tangent x up), so steering
// code whose offset falls as the finger moves right sees the object follow the finger.
//
// Running off an end whose control point has a follow-up, it carries the rest of the
// step over onto the follow-up's path, starting at that point and heading as the
// follow-up says; joined points in the same place (a PathConnection with position
// sync) make that crossing seamless. Running off an end without a follow-up, it stops
// there and raises OnEndReached() once; it raises it again only after it has left
// that end (moved back, repositioned, or been given a path).
//
// Disable the component to hold the follower. The relative position is kept when the
// path changes length.
//
// Content: {"type": "PathFollower", "m_spline": {"ref": 3}, "m_speed": 5,
//           "m_relativePosition": 0, "m_offsetRadius": 0, "m_direction": "Forward"}

#include "engine/events/Event.h"
#include "engine/paths/PathControlPoint.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class PathSpline;

enum class PathDirection {
    Forward,   // towards relative position 1
    Backward,  // towards relative position 0
};

class PathFollower : public Component {
public:
    // Follow-ups crossed in one step at most; more means a loop of paths without length.
    static constexpr int MAX_CROSSINGS_PER_STEP = 32;

    PathSpline* Path() const { return m_spline.Get(); }
    // Follows `path` from the current relative position (or the one given) and puts
    // the object there at once. An empty path leaves the object where it is.
    void SetPath(Ref<PathSpline> path);
    void SetPath(Ref<PathSpline> path, float relativePosition);

    // World units per second; a negative speed runs against the direction.
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    float RelativePosition() const { return m_relativePosition; }
    // Clamped to [0, 1]; puts the object there at once.
    void SetRelativePosition(float relativePosition);
    // Distance from the path's start, in world units.
    float Distance() const;
    void SetDistance(float distance);
    // Sideways distance to the right of the path (negative: to the left).
    float OffsetRadius() const { return m_offsetRadius; }
    void SetOffsetRadius(float offset) { m_offsetRadius = offset; }
    PathDirection Direction() const { return m_direction; }
    void SetDirection(PathDirection direction);

    // Stopped at an end without a follow-up.
    bool EndReached() const { return m_endReached; }
    Event<>& OnEndReached() { return m_onEndReached; }

    // Advances `distance` world units in the follower's direction (against it when
    // negative), crossing follow-ups, then puts the object there. Update calls it.
    void Move(float distance);
    // Puts the object at the current place on the path.
    void Place();

    void Start() override;
    void Update() override;

private:
    friend void RegisterPathTypes();

    Ref<PathSpline> m_spline;
    float m_speed = 0.0f;
    float m_relativePosition = 0.0f;
    float m_offsetRadius = 0.0f;
    PathDirection m_direction = PathDirection::Forward;
    bool m_endReached = false;
    bool m_loopReported = false;
    Event<> m_onEndReached;
};

}  // namespace Engine
