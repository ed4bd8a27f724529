#pragma once
// Joins control points of one or more paths at the connection's own object: every
// joined point with position sync sits at the object's world position, and every one
// with rotation sync takes its world rotation, so moving or turning the object moves
// and turns those points. Points without the sync flags are joined but left alone.
//
// The points follow the object when the connection wakes and starts, and whenever it has
// moved, or points were added, by the end of a frame (LateUpdate); Synchronize() does
// it at once (needed after switching sync flags on without moving the object).
//
// Content: {"type": "PathConnection", "m_points": [{"m_spline": {"ref": 3}, "m_index": 4}, ...]}

#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/paths/PathPointRef.h"
#include "engine/scene/Component.h"

namespace Engine {

class PathConnection : public Component {
public:
    const std::vector<PathPointRef>& Points() const { return m_points; }
    // Joins a point (once; adding it again does nothing).
    void AddPoint(const PathPointRef& point);
    void RemovePoint(const PathPointRef& point);
    void ClearPoints() { m_points.clear(); }

    void Synchronize();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    friend void RegisterPathTypes();

    std::vector<PathPointRef> m_points;
    bool m_pointsAdded = false;
    Vector3 m_syncedPosition{0.0f};
    Quaternion m_syncedRotation = IdentityRotation();
};

}  // namespace Engine
