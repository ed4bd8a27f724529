/*
 * Maps item codes to whole-number counts and names the owning player, with both bound after the
 * document header; the codes correspond to InventoryItem's code.
 */
#pragma once
// The player's item counts by item code ("base_inventory").

#include <cstdint>
#include <string>

#include "backend/documents/ServerObjectDocument.h"

namespace ZBServer::Requests {

class Inventory : public ServerObjectDocument {
public:
    ServerDictionary<std::int32_t> balances;
    std::string playerID;

protected:
    void AddMappings() override {
        ServerObjectDocument::AddMappings();
        AddMapping("balances", &Inventory::balances);
        AddMapping("player_id", &Inventory::playerID);
    }
};

}  // namespace ZBServer::Requests
