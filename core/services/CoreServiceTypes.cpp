/*
 * Binds three component types to the names that content uses for them. The loading screen also
 * exposes its text field by name, so content can set it; the other two expose no fields here.
 */
#include "core/services/CoreServiceTypes.h"

#include "core/services/ZBInputController.h"
#include "core/services/ZBLoadGameSettings.h"
#include "core/services/ZBLoadScreen.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace ZBCore {

void RegisterCoreServiceTypes() {
    Engine::RegisterComponent<ZBLoadScreen>("ZBLoadScreen").Field("m_loadingText", &ZBLoadScreen::m_loadingText);
    Engine::RegisterComponent<ZBLoadGameSettings>("ZBLoadGameSettings");
    Engine::RegisterComponent<ZBInputController>("ZBInputController");
}

}  // namespace ZBCore
