#pragma once
// The terms the consent pop-up shows: localisation keys of its texts, the body and
// link lines in order (either key may be empty), and the terms version, which is also
// the consent id the player's answer is stored and sent under.
//
// Content ("Configs/GDPRData"):
//   {"titleKey": "GDPR.Title", "bodyLinks": [{"bodyKey": "GDPR.Body", "linkKey": "GDPR.Link",
//    "link": "https://..."}], "version": "terms_v1", ...}

#include <string>
#include <vector>

namespace ZBGDPR {

struct BodyLink {
    std::string bodyKey;
    std::string linkKey;
    std::string link;
};

class GDPRData {
public:
    std::string revokeConsentIosKey;
    std::string revokeConsentAndroidKey;
    std::string titleKey;
    std::string footerKey;
    std::vector<BodyLink> bodyLinks;
    std::string version;
    // Not read by the flow.
    std::string acceptButton;
    std::string privacyPolicyVersion;
};

}  // namespace ZBGDPR
