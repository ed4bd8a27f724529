/*
 * Fills in one impression report and hands it to AdsRequests with three empty callbacks.
 */
#include "backend/services/AdsServer.h"

#include "backend/requests/ServiceRequests.h"

namespace ZBServer::Requests {

AdsServer::AdsServer(std::function<std::string()> vendorId, ZBCore::EpochClock deviceClock)
    : BaseServer("ZBServer.Requests.AdsServer"),
      m_vendorId(std::move(vendorId)),
      m_deviceClock(std::move(deviceClock)) {
    // An empty clock passed explicitly gets past the default argument; replacing it here lets
    // SendMopubILRD call the clock unchecked.
    if (!m_deviceClock) m_deviceClock = ZBCore::EpochMilliseconds;
}

void AdsServer::SendMopubILRD(const std::string& jsonRepresentation, const std::string& uniqueID) {
    MopubILDROptions options;
    // Without a vendor id source the report still goes out, with an empty id.
    options.m_vendorID = m_vendorId ? m_vendorId() : std::string();
    options.m_impressionData = jsonRepresentation;
    options.m_deviceTime = m_deviceClock();
    options.m_adUniqueID = uniqueID;
    options.requestGroupId = GetRequestGroup();
    AdsRequests::MopubILRD(options, {}, {}, {});
}

}  // namespace ZBServer::Requests
