/*
 * Makes the game's camera components and their bound fields known to the content system, after the
 * engine types they build on.
 */
#include "game/cameras/CameraGameRegistration.h"

#include "engine/animation/Animator.h"
#include "engine/cameras/CameraRegistration.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/render/RenderRegistration.h"
#include "engine/scene/Transform.h"
#include "game/cameras/CameraLookTarget.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/LevelCompleteCamera.h"
#include "game/cameras/LevelCompletePath.h"
#include "game/cameras/StartCamera.h"

namespace ZBGameplay {

void RegisterCameraGameTypes() {
    // The engine's render and camera registrations run first, so this function can be called by
    // itself without the caller preparing them.
    Engine::RegisterRenderTypes();
    Engine::RegisterCameraTypes();
    using ManagedCamera = CameraManager::VirtualCamera;
    // This is the record nested in CameraManager, not the engine's own virtual camera; the
    // qualified name keeps the two apart in content. It pairs a camera with a maximum and a
    // minimum priority.
    Engine::RegisterRecord<ManagedCamera>("CameraManager.VirtualCamera")
        .Field("m_virtualCamera", &ManagedCamera::m_virtualCamera)
        .Field("m_maxPriority", &ManagedCamera::m_maxPriority)
        .Field("m_minPriority", &ManagedCamera::m_minPriority);
    Engine::RegisterComponent<CameraManager>("CameraManager")
        .Field("m_cameraStart", &CameraManager::m_cameraStart)
        .Field("m_cameraPlayer", &CameraManager::m_cameraPlayer)
        .Field("m_cameraLvlComplete", &CameraManager::m_cameraLvlComplete);
    Engine::RegisterComponent<CameraLookTarget>("CameraLookTarget").Field("m_follow", &CameraLookTarget::m_follow);
    Engine::RegisterComponent<LevelCompleteCamera>("LevelCompleteCamera")
        .Field("m_animator", &LevelCompleteCamera::m_animator)
        .Field("m_cam", &LevelCompleteCamera::m_cam);
    // No field is bound, so content can place this component but sets nothing on it through this
    // registration.
    Engine::RegisterComponent<LevelCompletePath>("LevelCompletePath");
    Engine::RegisterComponent<StartCamera>("StartCamera").Field("m_camera", &StartCamera::m_camera);
}

}  // namespace ZBGameplay
