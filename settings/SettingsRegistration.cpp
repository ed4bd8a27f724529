/*
 * Ties names that arrive as text, in server documents and packaged content, to C++ types, fields
 * and handlers. The quoted strings are therefore a contract with that data, while the C++ members
 * behind them can be renamed freely.
 */
#include "settings/SettingsRegistration.h"

#include "backend/documents/ServerObjectFactory.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UIAction.h"
#include "settings/document/GameSettings.h"
#include "settings/interface/GameSettingsContent.h"
#include "settings/interface/GameSettingsInterface.h"
#include "settings/interface/GameSettingsScriptable.h"
#include "settings/popups/PopupForceUpgrade.h"

namespace ZBGameSettings {

void RegisterGameSettingsTypes() {
    using GameSettings::GameSettings;
    ZBServer::Server::ServerObjectFactory::RegisterType<GameSettings>(std::string(GameSettings::OBJECT_TYPE));

    using namespace ZBGameSettings::Interface;
    // The asset and the component are registered with one field each; a new member that content
    // should fill needs its own Field call here.
    Engine::RegisterRecord<GameSettingsScriptable>("GameSettingsScriptable")
        .Field("gameSettings", &GameSettingsScriptable::gameSettings);
    Engine::RegisterComponent<GameSettingsInterface>("GameSettingsInterface")
        .Field("m_gameSettingsScriptable", &GameSettingsInterface::m_gameSettingsScriptable);

    using ZBServer::Server::PopupForceUpgrade;
    Engine::RegisterComponent<PopupForceUpgrade>("PopupForceUpgrade");
    // Registered by name so that content can bind a control to this handler.
    Engine::RegisterUIAction<PopupForceUpgrade>("OnUpgradePressed", &PopupForceUpgrade::OnUpgradePressed);
}

}  // namespace ZBGameSettings
