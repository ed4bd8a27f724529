#include "game/cameras/CameraLookTarget.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/scene/Transform.h"
#include "game/cameras/CameraManager.h"
#include "game/config/ConfigParams.h"

namespace ZBGameplay {

void CameraLookTarget::Start() {
    if (Engine::VirtualCamera* player = CameraManager::Instance()->playerCamera()) {
        player->SetLookAt(&GetTransform());
    }
    m_follow = GetTransform().Parent();
}

void CameraLookTarget::Update() {
    Engine::Transform* follow = m_follow.Get();
    if (!follow) return;
    const ConfigParams* config = ConfigParams::Instance();
    if (!config) return;
    Engine::Vector3 local = -config->gameplayCamLookDist * follow->Forward();
    local.y = 0.0f;
    GetTransform().SetLocalPosition(local);
}

}  // namespace ZBGameplay
