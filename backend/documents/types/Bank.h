#pragma once
// The player's soft-currency balances by currency code ("bank").

#include <cstdint>

#include "backend/documents/ServerObjectDocument.h"

namespace ZBServer::Requests {

class Bank : public ServerObjectDocument {
public:
    ServerDictionary<std::int32_t> balances;

protected:
    void AddMappings() override {
        ServerObjectDocument::AddMappings();
        AddMapping("balances", &Bank::balances);
    }
};

}  // namespace ZBServer::Requests
