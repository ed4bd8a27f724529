/*
 * Hashes a call's body with its URL; no other field of the request enters the key.
 */
#include "backend/queue/QueueKey.h"

#include "core/utils/HashUtils.h"
#include "engine/json/JsonText.h"

namespace ZBServer::Server {

std::string CreateQueueKey(const Requests::Request& request, std::string_view uri) {
    const Requests::RequestData& data = request.requestData;
    // A present argsString wins, and args is then ignored.
    if (data.argsString) return ZBCore::HashUtils::GetHMAC(uri, *data.argsString);
    return ZBCore::HashUtils::GetHMAC(uri, Engine::Json::Write(data.args));
}

}  // namespace ZBServer::Server
