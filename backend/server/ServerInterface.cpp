/*
 * Answers the request queue's call for document types by registering the level documents.
 */
#include "backend/server/ServerInterface.h"

#include "backend/documents/levels/LevelDocuments.h"

namespace ZBServer::Server {

void GameServerInterface::RegisterServerObjects() {
    GameRequests::RegisterLevelDocuments();
}

}  // namespace ZBServer::Server
