#pragma once
// The game's screens by id and the screen-stack calls made with them: each id maps to
// the resource path of its template, which the core screen stack instantiates under
// the root canvas.
//
//   GameScreenManager::PushScreen(GameScreenManager::ScreenID::START_SCREEN, false);
//   GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAME_SCREEN, false);

#include <array>
#include <cstdint>
#include <string>

namespace ZBUserInterface {
class Screen;
}

namespace ZBGameplay {

class GameScreenManager {
public:
    GameScreenManager() = delete;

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

    // Indexed by ScreenID.
    static constexpr std::array<const char*, 8> ScreenDir = {
        "NONE",
        "Prefabs/Screens/StartScreen",
        "Prefabs/Screens/GameScreen",
        "Prefabs/Screens/LevelCompleteScreen",
        "Prefabs/Screens/StageCompleteScreen",
        "Prefabs/Screens/GameOverScreen",
        "Prefabs/Screens/LevelSelectScreen",
        "Prefabs/Screens/LifeCycleScreen",
    };

    // The template path of the id; "NONE" for NONE and for ids out of range.
    static std::string GetScreenDir(ScreenID screen);

    // Loads every screen's template (and the templates inside them) now, so that showing
    // a screen later builds it without reading or parsing a file. Missing ones are
    // reported when they are shown.
    static void LoadScreens();

    // The new screen, or null (logged) when there is no screen stack or no template.
    static ZBUserInterface::Screen* PushScreen(ScreenID screen, bool pushBehind);
    // Replaces the top screen; null (logged) as above, and when the stack is empty.
    static ZBUserInterface::Screen* ReplaceScreen(ScreenID screen, bool pushBehind);
    // The screen now on top, or null; popping an empty stack is logged and does nothing.
    static ZBUserInterface::Screen* PopScreen();
};

}  // namespace ZBGameplay
