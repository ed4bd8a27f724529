/*
 * Holds the switches and free-form settings of one cross-promotion location and binds them after
 * the document header.
 */
#pragma once
// Where cross-promotion may show and how ("cross_promotion_location").

#include <string>

#include "backend/documents/ServerObjectDocument.h"

namespace ZBServer::Requests {

class CrossPromotionLocationInfo : public ServerObjectDocument {
public:
    std::string name;
    // The three switches are off in a new instance until something sets them.
    bool mute = false;
    bool showAds = false;
    bool dailyReset = false;
    Engine::Json::Object customSettings;  // kept as the backend sends it

protected:
    void AddMappings() override {
        ServerObjectDocument::AddMappings();
        AddMapping("name", &CrossPromotionLocationInfo::name);
        AddMapping("mute", &CrossPromotionLocationInfo::mute);
        AddMapping("show_ads", &CrossPromotionLocationInfo::showAds);
        AddMapping("daily_reset", &CrossPromotionLocationInfo::dailyReset);
        // Bound whole, so the keys inside this object need no bindings of their own.
        AddMapping("custom_settings", &CrossPromotionLocationInfo::customSettings);
    }
};

}  // namespace ZBServer::Requests
