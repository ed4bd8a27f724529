#pragma once
// The settings call: "GET games-settings", kept in the cache file, answerable from
// the cached document "settings", queued through the facade's server group.

#include <string>

#include "backend/server/BaseOptions.h"
#include "core/registry/ports/IServerService.h"

namespace ZBServer::Requests {

class GameSettingsRequest {
public:
    // The options give the arguments, the request group and the cache time-out; there
    // is no response time-out. Answers the queue key (empty without a request queue).
    static std::string RequestGameSettings(const BaseOptions& options, ZBCore::IServerService::ErrorCallback error,
                                           ZBCore::IServerService::ResponseCallback success,
                                           ZBCore::IServerService::ResponseCallback cache);
};

}  // namespace ZBServer::Requests
