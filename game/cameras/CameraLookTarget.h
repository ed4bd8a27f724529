#pragma once
// The point the player camera looks at: a child of the runner kept gameplayCamLookDist
// ahead of it along its facing, at the runner's height, so the camera behind the runner
// looks down the road to come. On start it makes the player camera look at it and
// takes its parent as the object it follows.
//
// Content: {"type": "CameraLookTarget", "m_follow": {"ref": 1}}

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Transform;
}

namespace ZBGameplay {

class CameraLookTarget : public Engine::Component {
public:
    void Start() override;
    void Update() override;

    Engine::Ref<Engine::Transform> m_follow;  // its parent once started
};

}  // namespace ZBGameplay
