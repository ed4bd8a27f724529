#pragma once
// The key under which the queue merges identical calls and the cache stores their
// answers: the call's body text signed with its URL.

#include <string>
#include <string_view>

#include "backend/requests/Request.h"

namespace ZBServer::Server {

// HMAC of the body (`argsString`, else the JSON text of `args`) keyed with `uri`
// (the URL without query), in Base64.
std::string CreateQueueKey(const Requests::Request& request, std::string_view uri);

}  // namespace ZBServer::Server
