#include "engine/cameras/CameraSystem.h"

#include <algorithm>

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/world/World.h"

namespace Engine {
namespace {

template <typename T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [](const Ref<T>& entry) { return !entry; });
    for (const Ref<T>& entry : list) {
        if (entry.Get() == &item) return;
    }
    list.emplace_back(&item);
}

template <typename T>
void RemoveFrom(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&](const Ref<T>& entry) { return !entry || entry.Get() == &item; });
}

template <typename T>
std::vector<T*> Enabled(const std::vector<Ref<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    for (const Ref<T>& entry : list) {
        T* item = entry.Get();
        if (item && item->IsActiveAndEnabled()) out.push_back(item);
    }
    std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return a->InstanceId() < b->InstanceId(); });
    return out;
}

}  // namespace

CameraSystem& CameraSystem::Of(World& world) {
    if (CameraSystem* system = world.GetSystem<CameraSystem>()) return *system;
    return world.AddSystem(std::make_unique<CameraSystem>());
}

std::vector<VirtualCamera*> CameraSystem::VirtualCameras() const {
    return Enabled(m_cameras);
}

VirtualCamera* CameraSystem::HighestPriorityCamera() const {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& entry : m_cameras) {
        VirtualCamera* camera = entry.Get();
        if (!camera || !camera->IsActiveAndEnabled()) continue;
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
    AddOnce(m_cameras, camera);
}
void CameraSystem::Remove(VirtualCamera& camera) {
    RemoveFrom(m_cameras, camera);
}
void CameraSystem::Add(CameraBrain& brain) {
    AddOnce(m_brains, brain);
}
void CameraSystem::Remove(CameraBrain& brain) {
    RemoveFrom(m_brains, brain);
}

void CameraSystem::AfterLateUpdate(World& world) {
    const Time& time = world.GetTime();
    for (VirtualCamera* camera : VirtualCameras()) camera->UpdateCameraState(time.DeltaTime());
    for (CameraBrain* brain : Enabled(m_brains)) {
        brain->ManualUpdate(brain->IgnoreTimeScale() ? time.UnscaledDeltaTime() : time.DeltaTime());
    }
}

}  // namespace Engine
