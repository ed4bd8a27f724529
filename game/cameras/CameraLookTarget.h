#pragma once
// The point the player camera looks at: a child of the runner whose local position is
// -gameplayCamLookDist times the runner's world forward, with the height dropped. On
// start it makes the player camera look at it and takes its parent as the object it
// follows.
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
