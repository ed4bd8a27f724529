/*
 * Hands itself to the player manager on waking.
 */
#include "game/scenes/SpawnPoint.h"

#include "game/flow/PlayerManager.h"

namespace ZBGameplay {

void SpawnPoint::Awake() {
    PlayerManager::Instance()->SetSpawnPoint(this);
}

}  // namespace ZBGameplay
