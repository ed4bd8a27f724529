#pragma once
// The failure screen whose button restarts the session.
//
// Content: {"type": "GameOverScreen"}

#include "core/ui/Screen.h"

namespace ZBGameplay {

class GameOverScreen : public ZBUserInterface::Screen {
public:
    // Button action: GameManager::Restart.
    void ResetGame();
};

}  // namespace ZBGameplay
