/*
 * Binds the shell's three component types to the names content refers to them by. Renaming a class
 * leaves content untouched as long as the string stays the same.
 */
#include "core/shell/ShellRegistration.h"

#include "core/shell/ZBInputController.h"
#include "core/shell/ZBLoadGameSettings.h"
#include "core/shell/ZBLoadScreen.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace ZBCore {

void RegisterShellTypes() {
    Engine::RegisterComponent<ZBLoadScreen>("ZBLoadScreen").Field("m_loadingText", &ZBLoadScreen::m_loadingText);
    Engine::RegisterComponent<ZBLoadGameSettings>("ZBLoadGameSettings");
    Engine::RegisterComponent<ZBInputController>("ZBInputController");
}

}  // namespace ZBCore
