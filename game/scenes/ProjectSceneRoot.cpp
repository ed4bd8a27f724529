/*
 * Finds where a path chunk ends, and its heading there, by sampling the spline at relative
 * position 1.0, with the transform standing in when the reference yields no path.
 */
#include "game/scenes/ProjectSceneRoot.h"

#include "engine/scene/Transform.h"

namespace ZBGameplay {

Engine::Vector3 ProjectSceneRoot::EndPoint() const {
    const Engine::PathSpline* path = m_spline.Get();
    return path ? path->GetPositionAtRelativePosition(1.0f) : GetTransform().Position();
}

Engine::Vector3 ProjectSceneRoot::EndPointForward() const {
    const Engine::PathSpline* path = m_spline.Get();
    return path ? path->GetTangentAtRelativePosition(1.0f) : GetTransform().Forward();
}

}  // namespace ZBGameplay
