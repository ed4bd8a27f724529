#pragma once
// The finish camera rig. When the runner passes the camera-transition trigger it looks
// at the runner, plays its finish animation and makes the level-complete camera live;
// on restart it goes back to its idle animation.
//
// Content: {"type": "LevelCompleteCamera", "m_animator": {"ref": 5, "component": "Animator"},
//           "m_cam": {"ref": 6, "component": "VirtualCamera"}}

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Animator;
class VirtualCamera;
}  // namespace Engine

namespace ZBGameplay {

class LevelCompleteCamera : public Engine::Component {
public:
    static constexpr const char* ANIM_LVLCOMPLETE_IDLE = "lvlComplete-idle";
    static constexpr const char* ANIM_LVLCOMPLETE_FINISH = "lvlComplete-finish";

    void Awake() override;

    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<Engine::VirtualCamera> m_cam;

private:
    void GameplayEventsOnCamTransitionTriggeredEvent();
    void GameplayEventsOnRestartedGame();
    void PlayAnimation(const char* state);

    Engine::Subscription m_onCamTransitionTriggered;
    Engine::Subscription m_onRestartedGame;
};

}  // namespace ZBGameplay
