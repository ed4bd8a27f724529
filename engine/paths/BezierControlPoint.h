#pragma once
// One control point of a Bezier path, in the path's own space.
//
// The handles are offsets from the point in the point's own frame (its rotation),
// so turning a point turns its handles with it; a point joined to another path by a
// rotation-synced connection therefore leaves and enters with the same heading.
// A curve arrives at a point from the in-handle side and leaves it towards the
// out-handle.

#include "engine/math/MathTypes.h"

namespace Engine {

struct BezierControlPoint {
    Vector3 m_position{0.0f, 0.0f, 0.0f};
    Quaternion m_rotation = IdentityRotation();
    Vector3 m_handleIn{0.0f, 0.0f, 0.0f};
    Vector3 m_handleOut{0.0f, 0.0f, 0.0f};
    // Handles computed from the neighbouring points (and the point turned to face
    // along the path); the stored handles are then overwritten.
    bool m_autoHandles = true;
    // Automatic handles keep the point's rotation as their heading and only take
    // their lengths from the neighbours (the rotation is owned by someone else).
    bool m_keepHeading = false;
    // Hidden points before the first or after the last visible one shape the ends'
    // automatic handles but are not travelled; hidden points in between are.
    bool m_visible = true;

    // Handle ends in path space.
    Vector3 HandleInPosition() const { return m_position + m_rotation * m_handleIn; }
    Vector3 HandleOutPosition() const { return m_position + m_rotation * m_handleOut; }
};

}  // namespace Engine
