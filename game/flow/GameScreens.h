#pragma once
// The game's screens by id, and the screen-stack calls the session controller makes,
// through GameScreenManager. A screen whose template is missing is reported ("screen
// template not found: <resource path>") and the session carries on.

#include <cstdint>
#include <string>

namespace Engine {
class Canvas;
}

namespace ZBGameplay::GameScreens {

enum class ScreenID : std::int32_t {
    NONE = 0,
    START_SCREEN = 1,
    GAME_SCREEN = 2,
    LEVEL_COMPLETE = 3,
    STAGE_COMPLETE = 4,
    GAME_OVER = 5,
    LEVEL_SELECT = 6,
    LIFE_CYCLE_SCREEN = 7,
};

// The screen's template path ("Prefabs/Screens/StartScreen"); "NONE" for NONE.
std::string GetScreenDir(ScreenID screen);

void SetRootCanvas(Engine::Canvas* canvas);
void PushScreen(ScreenID screen, bool pushBehind);
void ReplaceScreen(ScreenID screen, bool pushBehind);

}  // namespace ZBGameplay::GameScreens
