#pragma once
// A plain stage-complete screen whose button restarts the session.
//
// Content: {"type": "StageCompleteScreen"}

#include "core/ui/Screen.h"

namespace ZBGameplay {

class StageCompleteScreen : public ZBUserInterface::Screen {
public:
    // Button action: GameManager::Restart.
    void ResetGame();
};

}  // namespace ZBGameplay
