/*
 * Reacts to two game events through the subscriptions made in Awake. The transition trigger aims
 * the camera, starts the finish state and then has CameraManager raise the level-complete camera.
 * A restart only returns the animator to idle; the view itself changes back through
 * CameraManager's own events.
 */
#include "game/cameras/LevelCompleteCamera.h"

#include "engine/animation/Animator.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/scene/Transform.h"
#include "game/cameras/CameraManager.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/PlayerManager.h"
#include "game/runner/PlayerController.h"

namespace ZBGameplay {

void LevelCompleteCamera::Awake() {
    m_onCamTransitionTriggered = GameplayEvents::CamTransitionTriggeredEvent.Add(
        this, &LevelCompleteCamera::GameplayEventsOnCamTransitionTriggeredEvent);
    m_onRestartedGame = GameplayEvents::RestartedGame.Add(this, &LevelCompleteCamera::GameplayEventsOnRestartedGame);
}

void LevelCompleteCamera::GameplayEventsOnCamTransitionTriggeredEvent() {
    if (Engine::VirtualCamera* cam = m_cam.Get()) {
        // Exist() is asked before Instance(). Without a runner the look-at target is cleared, not
        // left on an earlier one.
        PlayerController* runner = PlayerManager::Exist() ? PlayerManager::Instance()->PlayerController() : nullptr;
        cam->SetLookAt(runner ? &runner->GetTransform() : nullptr);
    }
    PlayAnimation(ANIM_LVLCOMPLETE_FINISH);
    CameraManager::Instance()->ChangeToCameraLvlComplete();
}

void LevelCompleteCamera::GameplayEventsOnRestartedGame() {
    PlayAnimation(ANIM_LVLCOMPLETE_IDLE);
}

void LevelCompleteCamera::PlayAnimation(const char* state) {
    if (Engine::Animator* animator = m_animator.Get()) animator->Play(state);  // logs a missing state
}

}  // namespace ZBGameplay
