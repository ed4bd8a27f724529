#pragma once
// Queues a call through the facade's server group, the way request builders that are
// not handed a queue send their calls. Logs and answers an empty key when start-up has
// not created the group yet.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/registry/ports/IServerService.h"

namespace ZBServer::Requests {

class Request;

std::string QueueThroughFacade(const Request& request, const std::string& groupId, std::int64_t cacheTimeout,
                               ZBCore::IServerService::ErrorCallback error,
                               ZBCore::IServerService::ResponseCallback success,
                               ZBCore::IServerService::ResponseCallback cache, std::string_view operation);

}  // namespace ZBServer::Requests
