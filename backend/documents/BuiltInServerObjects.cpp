/*
 * Fills ServerObjectFactory with the standard document classes, each under a fixed text name.
 */
#include "backend/documents/BuiltInServerObjects.h"

#include "backend/documents/ServerObjectFactory.h"
#include "backend/documents/types/Bank.h"
#include "backend/documents/types/CrossPromotionAd.h"
#include "backend/documents/types/CrossPromotionLocationInfo.h"
#include "backend/documents/types/Currency.h"
#include "backend/documents/types/GDPRConsentRecord.h"
#include "backend/documents/types/Inventory.h"
#include "backend/documents/types/InventoryCategory.h"
#include "backend/documents/types/InventoryGroup.h"
#include "backend/documents/types/InventoryItem.h"
#include "backend/documents/types/ItemRarity.h"
#include "backend/documents/types/MutationHistoryData.h"
#include "backend/documents/types/Player.h"
#include "backend/documents/types/XPromoCreative.h"
#include "backend/documents/types/XPromoStruct.h"

namespace ZBServer::Server {

// A further built-in type needs its header included above and one registration here. The names all
// differ, so these lines do not compete with one another and their order carries no meaning; only
// a name registered before this call can matter.
void RegisterBuiltInServerObjects() {
    using namespace ZBServer::Requests;
    ServerObjectFactory::RegisterType<Player>("player");
    ServerObjectFactory::RegisterType<Bank>("bank");
    ServerObjectFactory::RegisterType<Currency>("currency");
    ServerObjectFactory::RegisterType<InventoryItem>("inventory_item");
    // The name is a separate key and need not follow the class name: Inventory goes under
    // "base_inventory" and InventoryCategory under "inventory_item_category". Renaming a class
    // therefore leaves its key as it is.
    ServerObjectFactory::RegisterType<Inventory>("base_inventory");
    ServerObjectFactory::RegisterType<InventoryGroup>("inventory_group");
    ServerObjectFactory::RegisterType<InventoryCategory>("inventory_item_category");
    ServerObjectFactory::RegisterType<ItemRarity>("item_rarity");
    ServerObjectFactory::RegisterType<MutationHistoryData>("mutation_history_data");
    ServerObjectFactory::RegisterType<CrossPromotionAd>("cross_promotion_ad");
    ServerObjectFactory::RegisterType<CrossPromotionLocationInfo>("cross_promotion_location");
    // The "xpromo_" names are keys of their own beside the "cross_promotion_" ones, each with its
    // own class.
    ServerObjectFactory::RegisterType<XPromoStruct>("xpromo_struct");
    ServerObjectFactory::RegisterType<XPromoCreative>("xpromo_creative");
    ServerObjectFactory::RegisterType<GDPRConsentRecord>("gdpr_consent_record");
}

}  // namespace ZBServer::Server
