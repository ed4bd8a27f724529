#pragma once
// The consent group. Without the consent service nothing is given, nothing answered,
// records are dropped and the verdict is cannot-track.

#include <memory>

#include "core/registry/ServicesFwd.h"
#include "core/registry/ports/IGDPRService.h"

namespace ZBCore {

class GDPRAccess {
public:
    explicit GDPRAccess(IGDPRService* gdprManager) : m_gdprManager(gdprManager) {}

    bool HasGivenConsent() const { return m_gdprManager && m_gdprManager->HasGivenConsent(); }
    bool HasAnsweredGDPR() const { return m_gdprManager && m_gdprManager->HasAnsweredGDPR(); }
    // The backend's consent record of the player (null: none).
    void SetConsentRecord(std::shared_ptr<const ZBServer::Requests::GDPRConsentRecord> record) {
        if (m_gdprManager) m_gdprManager->SetConsentRecord(std::move(record));
    }
    // The can-track verdict the analytics pipelines obey (GDPREvents announce changes).
    bool CanTrack() const { return m_gdprManager && m_gdprManager->CanTrack(); }

    bool HasService() const { return m_gdprManager != nullptr; }

private:
    IGDPRService* m_gdprManager;
};

}  // namespace ZBCore
