#pragma once
// A level-select screen with no behaviour of its own (its template carries the layout).
//
// Content: {"type": "LevelSelectScreen"}

#include "core/ui/Screen.h"

namespace ZBGameplay {

class LevelSelectScreen : public ZBUserInterface::Screen {};

}  // namespace ZBGameplay
