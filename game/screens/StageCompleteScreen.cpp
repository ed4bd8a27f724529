/*
 * Forwards the button press to GameManager::Restart, doing nothing without a manager.
 */
#include "game/screens/StageCompleteScreen.h"

#include "game/flow/GameManager.h"

namespace ZBGameplay {

void StageCompleteScreen::ResetGame() {
    if (GameManager* manager = GameManager::Instance()) manager->Restart();
}

}  // namespace ZBGameplay
