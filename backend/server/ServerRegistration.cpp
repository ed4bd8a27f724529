/*
 * Describes three A/B test records and two server components to the engine's component registry,
 * tying each listed member to a text name that content can use. The strings stand apart from the
 * C++ members, so renaming a member must leave its string as it is, or content written with the
 * old name no longer matches.
 */
#include "backend/server/ServerRegistration.h"

#include "backend/clientab/ClientABTestScriptable.h"
#include "backend/server/ServerInterface.h"
#include "engine/content/ComponentRegistry.h"

namespace ZBServer::Server {

void RegisterServerTypes() {
    using namespace ZBServer::ClientAB;
    Engine::RegisterRecord<ClientABTestGroup>("ClientABTestGroup")
        .Field("clientID", &ClientABTestGroup::clientID)
        .Field("weight", &ClientABTestGroup::weight);
    Engine::RegisterRecord<ClientABTest>("ClientABTest")
        .Field("vantorID", &ClientABTest::vantorID)
        .Field("assignPlayers", &ClientABTest::assignPlayers)
        .Field("groups", &ClientABTest::groups);
    Engine::RegisterRecord<ClientABTestScriptable>("ClientABTestScriptable")
        .Field("clientABTests", &ClientABTestScriptable::clientABTests);

    Engine::RegisterComponent<ServerInterface>("ServerInterface")
        .Field("m_prefabForceUpgradePopUp", &ServerInterface::m_prefabForceUpgradePopUp)
        .Field("m_prefabForceABSystem", &ServerInterface::m_prefabForceABSystem)
        .Field("m_clientAB", &ServerInterface::m_clientAB);
    // No field of its own is listed here; it takes over the three registered for ServerInterface
    // just above.
    Engine::RegisterComponent<GameServerInterface>("GameServerInterface").Inherit<ServerInterface>();
}

}  // namespace ZBServer::Server
