#include "game/cameras/StartCamera.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "game/events/GameplayEvents.h"

namespace ZBGameplay {

void StartCamera::Awake() {
    if (!m_camera) m_camera = GetGameObject().GetComponent<Engine::VirtualCamera>();
    if (m_subscribed) return;
    GameplayEvents::GameStarted.Add(this, &StartCamera::GameplayEventsOnGameStarted);
    m_subscribed = true;
}

void StartCamera::OnDestroy() {
    if (!m_subscribed) return;
    GameplayEvents::GameStarted.Remove(this, &StartCamera::GameplayEventsOnGameStarted);
    m_subscribed = false;
}

void StartCamera::GameplayEventsOnGameStarted() {
    Engine::VirtualCamera* camera = m_camera.Get();
    if (!camera) return;
    camera->SetLookAt(nullptr);
    camera->SetFollow(nullptr);
}

}  // namespace ZBGameplay
