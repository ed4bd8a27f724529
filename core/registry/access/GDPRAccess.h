#pragma once
// The consent group.

#include "core/registry/ServicesFwd.h"

namespace ZBCore {

class GDPRAccess {
public:
    explicit GDPRAccess(ZBGDPR::GDPRManager* gdprManager) : m_gdprManager(gdprManager) {}

    // No consent service yet: no consent given, nothing answered, records dropped.
    bool HasGivenConsent() const { return false; }
    bool HasAnsweredGDPR() const { return false; }
    void SetConsentRecord(const ZBGDPR::GDPRConsentRecord* /*record*/) {}

    bool HasService() const { return m_gdprManager != nullptr; }

private:
    ZBGDPR::GDPRManager* m_gdprManager;
};

}  // namespace ZBCore
