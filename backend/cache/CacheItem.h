#pragma once
// One document held by the server cache.

#include <cstdint>
#include <memory>

#include "backend/documents/ServerObjectBase.h"

namespace ZBServer::Server {

struct CacheItem {
    std::shared_ptr<Requests::ServerObjectBase> objectData;
    bool isImportant = false;      // survives Clear
    std::int64_t createdTime = 0;  // device epoch ms when stored
};

}  // namespace ZBServer::Server
