/*
 * Releases the camera's targets on GameStarted, the same event on which CameraManager lowers the
 * start camera's priority.
 */
#include "game/cameras/StartCamera.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "game/events/GameplayEvents.h"

namespace ZBGameplay {

void StartCamera::Awake() {
    // A camera set in content wins; the lookup only fills an empty reference.
    if (!m_camera) m_camera = GetGameObject().GetComponent<Engine::VirtualCamera>();
    m_onGameStarted = GameplayEvents::GameStarted.Add(this, &StartCamera::GameplayEventsOnGameStarted);
}

void StartCamera::GameplayEventsOnGameStarted() {
    Engine::VirtualCamera* camera = m_camera.Get();
    if (!camera) return;
    camera->SetLookAt(nullptr);
    camera->SetFollow(nullptr);
}

}  // namespace ZBGameplay
