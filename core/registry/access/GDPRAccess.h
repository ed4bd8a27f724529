#pragma once
// The consent group.

#include <memory>

#include "core/registry/ServicesFwd.h"

namespace ZBCore {

class GDPRAccess {
public:
    explicit GDPRAccess(ZBGDPR::GDPRManager* gdprManager) : m_gdprManager(gdprManager) {}

    // No consent service yet: no consent given, nothing answered, records dropped.
    bool HasGivenConsent() const { return false; }
    bool HasAnsweredGDPR() const { return false; }
    // The can-track verdict the analytics pipelines obey. No consent service yet: no
    // verdict, so nothing may be tracked.
    bool CanTrack() const { return false; }
    // The backend's consent record of the player (null: none).
    void SetConsentRecord(const std::shared_ptr<const ZBServer::Requests::GDPRConsentRecord>& /*record*/) {}

    bool HasService() const { return m_gdprManager != nullptr; }

private:
    ZBGDPR::GDPRManager* m_gdprManager;
};

}  // namespace ZBCore
