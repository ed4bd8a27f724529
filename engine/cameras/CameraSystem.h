#pragma once
// The world's virtual cameras and brains, which add and remove themselves as they are
// enabled and disabled. After every LateUpdate it moves each enabled virtual camera
// towards its targets (creation order) and then steps each brain. Made the first time
// it is asked for.

#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/world/WorldSystem.h"

namespace Engine {

class CameraBrain;
class VirtualCamera;
class World;

class CameraSystem final : public WorldSystem {
public:
    static CameraSystem& Of(World& world);

    // Enabled virtual cameras in creation order.
    std::vector<VirtualCamera*> VirtualCameras() const;
    // The camera that should be live: highest priority, then latest activation; null
    // when none is enabled.
    VirtualCamera* HighestPriorityCamera() const;
    // True when a brain shows `camera` (alone or as its blend target).
    bool IsLive(const VirtualCamera& camera) const;

    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);
    // A number larger than every one handed out before.
    std::uint64_t NextActivation() { return ++m_activations; }

    void AfterLateUpdate(World& world) override;

private:
    std::vector<Ref<VirtualCamera>> m_cameras;
    std::vector<Ref<CameraBrain>> m_brains;
    // Scratch for AfterLateUpdate's walks.
    std::vector<VirtualCamera*> m_cameraPass;
    std::vector<CameraBrain*> m_brainPass;
    std::uint64_t m_activations = 0;
};

}  // namespace Engine
