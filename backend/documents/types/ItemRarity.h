/*
 * Describes one rarity level and binds it after the document header; an InventoryItem refers to it
 * through "item_rarity_id".
 */
#pragma once
// How rare an item is and what it pays back ("item_rarity").

#include <cstdint>
#include <string>

#include "backend/documents/ServerObjectDocument.h"

namespace ZBServer::Requests {

class ItemRarity : public ServerObjectDocument {
public:
    std::string name;
    std::string description;
    std::string code;
    // A fractional number, unlike payback, which holds whole numbers only.
    float weight = 0.0f;
    std::int32_t payback = 0;

protected:
    void AddMappings() override {
        ServerObjectDocument::AddMappings();
        AddMapping("name", &ItemRarity::name);
        AddMapping("description", &ItemRarity::description);
        AddMapping("code", &ItemRarity::code);
        AddMapping("weight", &ItemRarity::weight);
        AddMapping("payback", &ItemRarity::payback);
    }
};

}  // namespace ZBServer::Requests
