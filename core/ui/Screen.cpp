/*
 * Hands both dismissal actions to the screen stack, whichever screen received the call.
 */
#include "core/ui/Screen.h"

#include "core/ui/ScreenManager.h"

namespace ZBUserInterface {

void Screen::OnBackPressed() {
    ScreenManager::Instance()->PopScreen();
}

void Screen::OnBlackClicked() {
    ScreenManager::Instance()->PopScreen();
}

}  // namespace ZBUserInterface
