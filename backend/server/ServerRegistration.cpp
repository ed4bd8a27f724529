#include "backend/server/ServerRegistration.h"

#include "backend/server/ServerInterface.h"
#include "engine/content/ComponentRegistry.h"

namespace ZBServer::Server {

void RegisterServerTypes() {
    Engine::RegisterComponent<ServerInterface>("ServerInterface")
        .Field("m_prefabForceUpgradePopUp", &ServerInterface::m_prefabForceUpgradePopUp)
        .Field("m_prefabForceABSystem", &ServerInterface::m_prefabForceABSystem);
    Engine::RegisterComponent<GameServerInterface>("GameServerInterface")
        .Field("m_prefabForceUpgradePopUp", &GameServerInterface::m_prefabForceUpgradePopUp)
        .Field("m_prefabForceABSystem", &GameServerInterface::m_prefabForceABSystem);
}

}  // namespace ZBServer::Server
