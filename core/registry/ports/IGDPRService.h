#pragma once
// What the consent group asks of the consent service (the services layer implements
// it), so the core and the backend client reach it without depending on that layer.

#include <memory>

namespace ZBServer::Requests {
class GDPRConsentRecord;
}

namespace ZBCore {

class IGDPRService {
public:
    virtual ~IGDPRService() = default;
    virtual bool HasGivenConsent() const = 0;
    virtual bool HasAnsweredGDPR() const = 0;
    // The backend's consent record of the player (null: none).
    virtual void SetConsentRecord(std::shared_ptr<const ZBServer::Requests::GDPRConsentRecord> record) = 0;
    // The verdict last published: outside the consent countries, or the device allows
    // tracking and the player agreed.
    virtual bool CanTrack() const = 0;
};

}  // namespace ZBCore
