/*
 * Describes an item group by its texts, code and picture, bound after the document header. An
 * InventoryItem names its group through "inventory_group_id", so items point to groups and no item
 * list is kept here.
 */
#pragma once
// A group of inventory items ("inventory_group").

#include <string>

#include "backend/documents/ServerObjectDocument.h"

namespace ZBServer::Requests {

class InventoryGroup : public ServerObjectDocument {
public:
    std::string name;
    std::string description;
    std::string code;
    std::string imageURL;

protected:
    void AddMappings() override {
        ServerObjectDocument::AddMappings();
        AddMapping("name", &InventoryGroup::name);
        AddMapping("description", &InventoryGroup::description);
        AddMapping("code", &InventoryGroup::code);
        AddMapping("image_url", &InventoryGroup::imageURL);
    }
};

}  // namespace ZBServer::Requests
