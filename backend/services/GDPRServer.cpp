/*
 * Turns one consent answer into a consent list with a single element and sends it through
 * GDPR::Update.
 */
#include "backend/services/GDPRServer.h"

#include "backend/requests/ServiceRequests.h"

namespace ZBServer::Requests {

GDPRServer::GDPRServer() : BaseServer("ZBServer.Requests.GDPRServer") {}

void GDPRServer::UpdateGDPRAgreed(const std::string& version, bool agreed, std::int64_t time) {
    SendConsent(version, agreed, time);
}

void GDPRServer::UpdatePrivacyPolicyAgreed(const std::string& version, bool agreed, std::int64_t time) {
    SendConsent(version, agreed, time);
}

// Both public methods end here and send the same kind of record, so only the version text can tell
// a privacy policy answer from a GDPR one.
void GDPRServer::SendConsent(const std::string& version, bool agreed, std::int64_t time) {
    auto element = std::make_shared<GDPRConsentRecord::Element>();
    element->consentID = version;
    element->status = agreed ? "consented" : "refused";
    element->deviceTime = time;
    GDPROptions options;
    options.m_consentList.push_back(std::move(element));
    GDPR::Update(options, {}, {}, {});
}

}  // namespace ZBServer::Requests
