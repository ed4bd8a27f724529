/*
 * Turns game events into priority changes on three cameras. OnEnable subscribes to the two events,
 * and their handlers call the matching ChangeToCamera method. Each of those methods writes all
 * three priorities, so the outcome does not depend on which view was live before. Access to a
 * camera goes through camera(), which may give null, so an unset camera is skipped while the
 * others still switch.
 */
#include "game/cameras/CameraManager.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/scene/Transform.h"
#include "game/events/GameplayEvents.h"
#include "game/runner/PlayerController.h"

namespace ZBGameplay {

void CameraManager::VirtualCamera::SwapToMaxPriority() {
    if (Engine::VirtualCamera* cam = camera()) cam->SetPriority(m_maxPriority);
}

void CameraManager::VirtualCamera::SwapToMinPriority() {
    if (Engine::VirtualCamera* cam = camera()) cam->SetPriority(m_minPriority);
}

void CameraManager::VirtualCamera::SetPosition(const Engine::Vector3& pos) {
    if (Engine::VirtualCamera* cam = camera()) cam->GetTransform().SetPosition(pos);
}

void CameraManager::VirtualCamera::SetFollow(Engine::Transform* transform) {
    if (Engine::VirtualCamera* cam = camera()) cam->SetFollow(transform);
}

void CameraManager::Init() {
    ChangeToCameraStart();
}

void CameraManager::ChangeToCameraStart() {
    // With the default priorities this leaves start, player and level complete at 10, 0 and 0.
    m_cameraStart.SwapToMaxPriority();
    m_cameraPlayer.SwapToMinPriority();
    m_cameraLvlComplete.SwapToMinPriority();
}

void CameraManager::ChangeToCameraPlayer() {
    m_cameraStart.SwapToMinPriority();
    m_cameraPlayer.SwapToMaxPriority();
    m_cameraLvlComplete.SwapToMinPriority();
}

void CameraManager::ChangeToCameraLvlComplete() {
    // The position is copied before the priorities change, so the camera already stands in place
    // when it becomes the highest. Without a player camera it keeps its own position and the
    // switch still happens.
    if (Engine::VirtualCamera* player = playerCamera()) {
        m_cameraLvlComplete.SetPosition(player->GetTransform().Position());
    }
    m_cameraStart.SwapToMinPriority();
    m_cameraPlayer.SwapToMinPriority();
    m_cameraLvlComplete.SwapToMaxPriority();
}

void CameraManager::SetFollowCameraPlayer(Engine::Transform& transform) {
    m_cameraPlayer.SetFollow(&transform);
}

void CameraManager::SetStartCameraSettings(PlayerController& player) {
    Engine::VirtualCamera* start = m_cameraStart.camera();
    if (!start) return;
    Engine::Transform& runner = player.GetTransform();
    start->SetLookAt(&runner);
    start->SetFollow(&runner);
}

void CameraManager::OnEnable() {
    // Kept in members so that OnDisable can end them; a disabled manager no longer changes the
    // view on these events.
    m_onLevelGenerated =
        GameplayEvents::LevelGeneratedEvent.Add(this, &CameraManager::GameplayEventsOnLevelGeneratedEvent);
    m_onGameStarted = GameplayEvents::GameStarted.Add(this, &CameraManager::GameplayEventsOnGameStarted);
}

void CameraManager::OnDisable() {
    m_onLevelGenerated.Reset();
    m_onGameStarted.Reset();
}

void CameraManager::GameplayEventsOnLevelGeneratedEvent() {
    ChangeToCameraStart();
}

void CameraManager::GameplayEventsOnGameStarted() {
    ChangeToCameraPlayer();
}

void CameraManager::SetLookAtCameraLvlComplete(Engine::Transform* target) {
    if (Engine::VirtualCamera* camera = m_cameraLvlComplete.camera()) camera->SetLookAt(target);
}

}  // namespace ZBGameplay
