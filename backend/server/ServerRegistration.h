#pragma once
// Registers the backend client's scene components for content. Safe to call more
// than once.

namespace ZBServer::Server {

void RegisterServerTypes();

}  // namespace ZBServer::Server
