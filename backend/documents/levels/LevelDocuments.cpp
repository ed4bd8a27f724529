/*
 * Enters the two level documents in the factory under their backend names, which also builds their
 * bindings; a name already taken keeps its earlier registration.
 */
#include "backend/documents/levels/LevelDocuments.h"

#include "backend/documents/ServerObjectFactory.h"
#include "backend/documents/levels/Level.h"
#include "backend/documents/levels/LevelOrder.h"

namespace GameRequests {

void RegisterLevelDocuments() {
    ZBServer::Server::ServerObjectFactory::RegisterType<Level>("palvern_level");
    ZBServer::Server::ServerObjectFactory::RegisterType<LevelOrder>("level_order");
}

}  // namespace GameRequests
