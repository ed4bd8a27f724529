/*
 * Holds one advertisement as plain strings and integers and ties each to its JSON key. AddMappings
 * calls the base version first, so the header keys come before the advertisement's own in binding
 * order.
 */
#pragma once
// One cross-promotion advertisement ("cross_promotion_ad").

#include <cstdint>
#include <string>

#include "backend/documents/ServerObjectDocument.h"

namespace ZBServer::Requests {

class CrossPromotionAd : public ServerObjectDocument {
public:
    std::string locationId;
    std::string name;
    std::int32_t adIndex = 0;
    std::string videoUrl;
    std::int32_t loopCount = 0;
    std::string status;
    std::string actionUrl;
    std::string backupImageUrl;
    std::int64_t timer = 0;

protected:
    void AddMappings() override {
        ServerObjectDocument::AddMappings();
        AddMapping("location_id", &CrossPromotionAd::locationId);
        AddMapping("name", &CrossPromotionAd::name);
        AddMapping("ad_index", &CrossPromotionAd::adIndex);
        AddMapping("video_url", &CrossPromotionAd::videoUrl);
        AddMapping("loop_count", &CrossPromotionAd::loopCount);
        AddMapping("status", &CrossPromotionAd::status);
        // The backend's key is "actioned_url", unlike the member's name; the lookup is by exact
        // key.
        AddMapping("actioned_url", &CrossPromotionAd::actionUrl);
        AddMapping("backup_image_url", &CrossPromotionAd::backupImageUrl);
        // The unit, milliseconds, shows only in the key.
        AddMapping("timer_ms", &CrossPromotionAd::timer);
    }
};

}  // namespace ZBServer::Requests
