/*
 * Passes screen requests on to GameScreenManager after converting the id, while the root canvas
 * goes to the ScreenManager instance and is dropped silently when there is none.
 */
#include "game/flow/GameScreens.h"

#include "core/ui/ScreenManager.h"
#include "game/screens/GameScreenManager.h"

namespace ZBGameplay::GameScreens {
namespace {
// The number is carried over unchanged, so both enums must agree value for value: GAME_SCREEN
// arrives as 2.
GameScreenManager::ScreenID ToScreenId(ScreenID screen) {
    return static_cast<GameScreenManager::ScreenID>(static_cast<std::int32_t>(screen));
}
}  // namespace

std::string GetScreenDir(ScreenID screen) {
    return GameScreenManager::GetScreenDir(ToScreenId(screen));
}

void SetRootCanvas(Engine::Canvas* canvas) {
    if (ZBUserInterface::ScreenManager* manager = ZBUserInterface::ScreenManager::Instance()) {
        manager->SetRootCanvas(canvas);
    }
}

void PushScreen(ScreenID screen, bool pushBehind) {
    GameScreenManager::PushScreen(ToScreenId(screen), pushBehind);
}

void ReplaceScreen(ScreenID screen, bool pushBehind) {
    GameScreenManager::ReplaceScreen(ToScreenId(screen), pushBehind);
}

}  // namespace ZBGameplay::GameScreens
