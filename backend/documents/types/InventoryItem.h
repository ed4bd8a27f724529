#pragma once
// One kind of inventory item ("inventory_item").

#include <cstdint>
#include <string>

#include "backend/documents/ServerObjectDocument.h"

namespace ZBServer::Requests {

// How an item may be bought. Its fields are not read by the client yet, so it binds
// none: an item's rules are counted but their contents are not kept.
class PurchaseRule : public ServerObjectBase {
protected:
    void AddMappings() override {}
};

class InventoryItem : public ServerObjectDocument {
public:
    std::string name;
    std::string description;
    bool consumable = false;
    std::string clientID;
    std::string categoryID;
    std::string groupId;
    std::string imageURL;
    std::string code;
    ServerArray<ServerRef<PurchaseRule>> purchaseRules;
    std::int32_t maxQuantity = 0;
    std::string itemRarityID;

protected:
    void AddMappings() override {
        ServerObjectDocument::AddMappings();
        AddMapping("name", &InventoryItem::name);
        AddMapping("description", &InventoryItem::description);
        AddMapping("consumable", &InventoryItem::consumable);
        AddMapping("client_id", &InventoryItem::clientID);
        AddMapping("item_category_id", &InventoryItem::categoryID);
        AddMapping("inventory_group_id", &InventoryItem::groupId);
        AddMapping("image_url", &InventoryItem::imageURL);
        AddMapping("code", &InventoryItem::code);
        AddMapping("purchase_rules", &InventoryItem::purchaseRules);
        AddMapping("max_quantity", &InventoryItem::maxQuantity);
        AddMapping("item_rarity_id", &InventoryItem::itemRarityID);
    }
};

}  // namespace ZBServer::Requests
