/*
 * Passes the restart request to the game manager, if one exists.
 */
#include "game/screens/GameOverScreen.h"

#include "game/flow/GameManager.h"

namespace ZBGameplay {

void GameOverScreen::ResetGame() {
    if (GameManager* manager = GameManager::Instance()) manager->Restart();
}

}  // namespace ZBGameplay
