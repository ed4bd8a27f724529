#pragma once
// The advertising revenue front end: reports one ad impression with the vendor id and
// the device time. Answers are not reported. Nothing in this game shows ads, so
// nothing calls it; it is kept so the call's form is known.

#include <functional>
#include <string>

#include "backend/server/BaseServer.h"
#include "core/utils/EpochTime.h"

namespace ZBServer::Requests {

class AdsServer : public BaseServer {
public:
    // `vendorId` gives the vendor id at each call.
    explicit AdsServer(std::function<std::string()> vendorId,
                       ZBCore::EpochClock deviceClock = ZBCore::EpochMilliseconds);

    void SendMopubILRD(const std::string& jsonRepresentation, const std::string& uniqueID);

private:
    std::function<std::string()> m_vendorId;
    ZBCore::EpochClock m_deviceClock;
};

}  // namespace ZBServer::Requests
