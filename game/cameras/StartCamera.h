#pragma once
// The start-screen camera. When the run starts it lets go of its look-at and follow
// targets, so it holds its pose while the brain blends over to the player camera.
//
// Content: {"type": "StartCamera", "m_camera": {"ref": 3, "component": "VirtualCamera"}}

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class VirtualCamera;
}

namespace ZBGameplay {

class StartCamera : public Engine::Component {
public:
    void Awake() override;

    Engine::Ref<Engine::VirtualCamera> m_camera;  // defaults to the one on this object

private:
    void GameplayEventsOnGameStarted();

    Engine::Subscription m_onGameStarted;
};

}  // namespace ZBGameplay
