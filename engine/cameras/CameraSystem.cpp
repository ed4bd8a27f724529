/*
 * Holds the lists that enabled cameras and brains enter and leave, and drives both once per frame.
 * Virtual cameras move first, because a brain reads their transforms when it steps and would
 * otherwise show the previous frame's pose. During that step the brain calls back into
 * HighestPriorityCamera, which walks the current list and not the snapshot.
 */
#include "engine/cameras/CameraSystem.h"

#include <algorithm>

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/scene/RefList.h"
#include "engine/world/World.h"

namespace Engine {

CameraSystem& CameraSystem::Of(World& world) {
    if (CameraSystem* system = world.GetSystem<CameraSystem>()) return *system;
    return world.AddSystem(std::make_unique<CameraSystem>());
}

std::vector<VirtualCamera*> CameraSystem::VirtualCameras() const {
    return RefList::Enabled(m_cameras);
}

VirtualCamera* CameraSystem::HighestPriorityCamera() const {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& entry : m_cameras) {
        VirtualCamera* camera = entry.Get();
        // The list can hold references whose camera is gone, so null is tested before the enabled
        // state.
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        // Priorities 10, 10 and 5 with activation orders 1, 3 and 4 pick the second camera: the
        // order counts only between equal priorities.
        if (!best || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->ActivationOrder() > best->ActivationOrder())) {
            best = camera;
        }
    }
    return best;
}

bool CameraSystem::IsLive(const VirtualCamera& camera) const {
    return std::any_of(m_brains.begin(), m_brains.end(),
                       [&](const Ref<CameraBrain>& brain) { return brain && brain->ActiveVirtualCamera() == &camera; });
}

void CameraSystem::Add(VirtualCamera& camera) {
    RefList::AddOnce(m_cameras, camera);
}
void CameraSystem::Remove(VirtualCamera& camera) {
    RefList::Remove(m_cameras, camera);
}
void CameraSystem::Add(CameraBrain& brain) {
    RefList::AddOnce(m_brains, brain);
}
void CameraSystem::Remove(CameraBrain& brain) {
    RefList::Remove(m_brains, brain);
}

void CameraSystem::AfterLateUpdate(World& world) {
    const Time& time = world.Time();
    // Snapshots, as handlers of a camera change may enable or disable cameras.
    RefList::EnabledInto(m_cameras, m_cameraPass);
    for (VirtualCamera* camera : m_cameraPass) camera->UpdateCameraState(time.DeltaTime());
    RefList::EnabledInto(m_brains, m_brainPass);
    for (CameraBrain* brain : m_brainPass) {
        brain->ManualUpdate(brain->IgnoreTimeScale() ? time.UnscaledDeltaTime() : time.DeltaTime());
    }
}

}  // namespace Engine
