#pragma once
// One chunk of a stage's path: an object with its own path, a child of the stage's
// chunk container (PathChunksRoot) in path order.
//
// Content: {"type": "ProjectSceneRoot", "m_spline": {"ref": 12, "component": "PathSpline"}}

#include "engine/math/MathTypes.h"
#include "engine/paths/PathSpline.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ZBGameplay {

class ProjectSceneRoot : public Engine::Component {
public:
    Engine::PathSpline* spline() const { return m_spline.Get(); }
    // The path's end in world space, and its direction there; the chunk's own
    // position and forward when it has no path.
    Engine::Vector3 EndPoint() const;
    Engine::Vector3 EndPointForward() const;

    Engine::Ref<Engine::PathSpline> m_spline;
};

}  // namespace ZBGameplay
