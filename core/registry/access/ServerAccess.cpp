/*
 * Forwards requests and player queries to the server service, answering false or an empty string
 * when it is null. Those answers can also come from a live service, so HasServer is the way to
 * tell the cases apart.
 */
#include "core/registry/access/ServerAccess.h"

namespace ZBCore {

std::string ServerAccess::AddRequest(const ZBServer::Requests::Request& request, const std::string& groupId,
                                     ErrorCallback errorCallback, ResponseCallback finishedCallback,
                                     ResponseCallback cacheCallback, std::int64_t cacheTimeout, float responseTimeout) {
    if (!m_server) return {};
    // The callbacks were taken by value, so moving them hands over this call's copies; they must
    // not be used after this line.
    return m_server->AddRequest(request, groupId, std::move(errorCallback), std::move(finishedCallback),
                                std::move(cacheCallback), cacheTimeout, responseTimeout);
}

void ServerAccess::WriteOutCache() {
    if (m_server) m_server->WriteOutCache();
}

bool ServerAccess::GetHasAuthPlayer() const {
    return m_server && m_server->GetHasAuthPlayer();
}

std::string ServerAccess::GetPlayerID() const {
    return m_server ? m_server->GetPlayerID() : std::string();
}

std::string ServerAccess::GetInstallID() const {
    return m_server ? m_server->GetInstallID() : std::string();
}

// False without a server, so a missing service reads as a non-live environment.
bool ServerAccess::GetIsLiveEnvironment() const {
    return m_server && m_server->GetIsLiveEnvironment();
}

std::string ServerAccess::GetClientABGroupIDFromTestID(const std::string& testID) const {
    if (!m_clientABTestSystem) return {};
    return m_clientABTestSystem->GetGroupIDFromTestID(testID).value_or("");
}

}  // namespace ZBCore
