#include "settings/SettingsRegistration.h"

#include "backend/documents/ServerObjectFactory.h"
#include "settings/document/GameSettings.h"

namespace ZBGameSettings {

void RegisterGameSettingsTypes() {
    using GameSettings::GameSettings;
    ZBServer::Server::ServerObjectFactory::RegisterType<GameSettings>(std::string(GameSettings::OBJECT_TYPE));
}

}  // namespace ZBGameSettings
