/*
 * Copies the object's world pose into the joined path points, one way only. Synchronize writes it
 * and records the pose used; LateUpdate compares the object with that record and synchronizes
 * again only after a difference or an added point.
 */
#include "engine/paths/PathConnection.h"

#include <algorithm>

#include "engine/paths/PathSpline.h"
#include "engine/scene/Transform.h"

namespace Engine {

void PathConnection::AddPoint(const PathPointRef& point) {
    if (std::find(m_points.begin(), m_points.end(), point) != m_points.end()) return;
    m_points.push_back(point);
    m_pointsAdded = true;
}

// Drops the reference only; the path point keeps its current position and rotation.
void PathConnection::RemovePoint(const PathPointRef& point) {
    std::erase(m_points, point);
}

void PathConnection::Synchronize() {
    const Transform& transform = GetTransform();
    m_syncedPosition = transform.Position();
    m_syncedRotation = transform.Rotation();
    m_pointsAdded = false;
    for (const PathPointRef& point : m_points) {
        if (!point.Valid()) continue;  // its path went with its scene
        if (point.SyncPosition()) point.SetPosition(m_syncedPosition, Space::World);
        if (point.SyncRotation()) point.SetRotation(m_syncedRotation, Space::World);
    }
}

// Authored connections hold their points from the first moment, before any follower starts.
void PathConnection::Awake() {
    Synchronize();
}

void PathConnection::Start() {
    Synchronize();
}

void PathConnection::LateUpdate() {
    const Transform& transform = GetTransform();
    // The comparison is exact, so even a tiny move triggers a write, while a change made to a
    // joined point itself does not.
    if (m_pointsAdded || transform.Position() != m_syncedPosition || transform.Rotation() != m_syncedRotation)
        Synchronize();
}

}  // namespace Engine
