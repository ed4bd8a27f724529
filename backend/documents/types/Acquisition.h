#pragma once
// Where a player came from: a nested record of the player document.

#include <string>

#include "backend/documents/ServerObjectBase.h"

namespace ZBServer::Requests {

class Acquisition : public ServerObjectBase {
public:
    std::string status;
    std::string source;
    std::string sourceHash;
    std::string campaign;
    std::string campaignHash;

protected:
    void AddMappings() override {
        AddMapping("status", &Acquisition::status);
        AddMapping("source", &Acquisition::source);
        AddMapping("source_hash", &Acquisition::sourceHash);
        AddMapping("campaign", &Acquisition::campaign);
        AddMapping("campaign_hash", &Acquisition::campaignHash);
    }
};

}  // namespace ZBServer::Requests
