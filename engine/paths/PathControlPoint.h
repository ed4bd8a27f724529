#pragma once
// One control point of a PathSpline as the path stores and authors it: the geometry
// (in the path's local space; see BezierControlPoint for the handles) plus what joins
// it to other paths.
//
// In content, a path's "m_controlPoints" is a list of these, e.g.
//   {"m_position": [0, 0, 10]}                                   automatic handles
//   {"m_position": [0, 0, 20], "m_rotation": [0, 90, 0], "m_autoHandles": false,
//    "m_handleIn": [0, 0, -3], "m_handleOut": [0, 0, 3],
//    "m_followUp": {"m_spline": {"ref": 7}, "m_index": 0}, "m_followUpHeading": "Auto"}

#include "engine/math/MathTypes.h"
#include "engine/paths/PathPointRef.h"

namespace Engine {

// Which way a follower goes on after crossing to a follow-up point.
enum class PathHeading {
    Auto,      // forward from a path's start, backward from its end, else unchanged
    Forward,   // towards relative position 1
    Backward,  // towards relative position 0
};

struct PathControlPoint {
    Vector3 m_position{0.0f};
    // With automatic handles (and no rotation sync) the path turns the point to face
    // along it, keeping only its roll.
    Quaternion m_rotation = IdentityRotation();
    Vector3 m_handleIn{0.0f};
    Vector3 m_handleOut{0.0f};
    bool m_autoHandles = true;
    bool m_visible = true;
    // A connection (PathConnection) owns the position / rotation. With rotation sync,
    // automatic handles keep the rotation's heading, so joined paths meet smoothly.
    bool m_syncPosition = false;
    bool m_syncRotation = false;
    PathPointRef m_followUp;
    PathHeading m_followUpHeading = PathHeading::Auto;
};

}  // namespace Engine
