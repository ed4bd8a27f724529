#pragma once
// The player's consent answers as the backend keeps them ("gdpr_consent_record").

#include <cstdint>
#include <string>

#include "backend/documents/ServerObjectDocument.h"

namespace ZBServer::Requests {

class GDPRConsentRecord : public ServerObjectDocument {
public:
    // One answer; all of it is uploaded with the consent call.
    class Element : public ServerObjectBase {
    public:
        std::string consentID;
        std::string status;  // "consented" or "refused"
        std::int64_t deviceTime = 0;

    protected:
        void AddMappings() override {
            AddMapping("consent_id", &Element::consentID, true);
            AddMapping("status", &Element::status, true);
            AddMapping("device_time", &Element::deviceTime, true);
        }
    };

    ServerArray<ServerRef<Element>> consents;

protected:
    void AddMappings() override {
        ServerObjectDocument::AddMappings();
        AddMapping("consents", &GDPRConsentRecord::consents);
    }
};

}  // namespace ZBServer::Requests
