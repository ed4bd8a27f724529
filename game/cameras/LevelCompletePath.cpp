/*
 * Copies the runner's position but not its rotation; without a PlayerManager or a runner the
 * object stays where it last was.
 */
#include "game/cameras/LevelCompletePath.h"

#include "engine/scene/Transform.h"
#include "game/flow/PlayerManager.h"
#include "game/runner/PlayerController.h"

namespace ZBGameplay {

void LevelCompletePath::Update() {
    if (!PlayerManager::Exist()) return;
    const PlayerController* runner = PlayerManager::Instance()->PlayerController();
    if (!runner) return;
    GetTransform().SetPosition(runner->GetTransform().Position());
}

}  // namespace ZBGameplay
