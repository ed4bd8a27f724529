/*
 * Gives an item category its name and code, bound after the document header; an InventoryItem
 * refers to its category through "item_category_id".
 */
#pragma once
// A category of inventory items ("inventory_item_category").

#include <string>

#include "backend/documents/ServerObjectDocument.h"

namespace ZBServer::Requests {

class InventoryCategory : public ServerObjectDocument {
public:
    std::string name;
    std::string code;

protected:
    void AddMappings() override {
        ServerObjectDocument::AddMappings();
        AddMapping("name", &InventoryCategory::name);
        AddMapping("code", &InventoryCategory::code);
    }
};

}  // namespace ZBServer::Requests
