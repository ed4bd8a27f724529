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
    // Placed in world space: an offset built from the world forward but set as a local
    // position would be turned by the runner's heading a second time on curves.
    Engine::Vector3 ahead = config->gameplayCamLookDist * follow->Forward();
    ahead.y = 0.0f;
    GetTransform().SetPosition(follow->Position() + ahead);
}

}  // namespace ZBGameplay
