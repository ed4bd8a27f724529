#pragma once
// The consent record's front end: one consent answer per call. Answers are not
// reported; the call survives restarts with the cache's saved requests.

#include <cstdint>
#include <string>

#include "backend/server/BaseServer.h"

namespace ZBServer::Requests {

class GDPRServer : public BaseServer {
public:
    GDPRServer();

    // `version` is the consent's id; the status is "consented" or "refused"; `time` in
    // device epoch ms.
    void UpdateGDPRAgreed(const std::string& version, bool agreed, std::int64_t time);
    void UpdatePrivacyPolicyAgreed(const std::string& version, bool agreed, std::int64_t time);

private:
    void SendConsent(const std::string& version, bool agreed, std::int64_t time);
};

}  // namespace ZBServer::Requests
