/*
 * Holds the values of a cross-promotion answer and ties each of them to its JSON key, with no
 * logic of its own. The answer carries the session's limits and two lists of campaign objects.
 * Both classes register their fields in AddMappings, which runs the base class's mappings first
 * and then pairs each key with a member pointer, so a new field needs both a member and a pair
 * there.
 */
#pragma once
// The answer of the cross-promotion query ("xpromo_struct") and its campaigns.

#include <cstdint>
#include <string>

#include "backend/documents/ServerObjectDocument.h"

namespace ZBServer::Requests {

// One campaign of the query answer; a document, but never sent on its own.
class XPromoCampaign : public ServerObjectDocument {
public:
    std::string creativeID;
    std::string campaignID;
    // Stays plain text here; XPromoCampaignExtensions::GetCampaignType turns it into the enum on
    // demand, so a text that it does not know is still kept in this field.
    std::string type;
    std::string clickUrl;
    std::string tenjinCampaignName;
    std::int32_t impressionIndex = 0;
    float probability = 0.0f;
    float minLtv = 0.0f;
    float bid = 0.0f;

protected:
    void AddMappings() override {
        ServerObjectDocument::AddMappings();
        AddMapping("xpromo_creative_id", &XPromoCampaign::creativeID);
        AddMapping("xpromo_campaign_id", &XPromoCampaign::campaignID);
        AddMapping("campaign_type", &XPromoCampaign::type);
        AddMapping("click_url", &XPromoCampaign::clickUrl);
        AddMapping("tenjin_campaign_name", &XPromoCampaign::tenjinCampaignName);
        AddMapping("xpromo_campaign_impression_index", &XPromoCampaign::impressionIndex);
        AddMapping("probability", &XPromoCampaign::probability);
        AddMapping("min_ltv", &XPromoCampaign::minLtv);
        // Key and member differ in name: "max_bid" fills bid, just as "campaign_type" fills type
        // above.
        AddMapping("max_bid", &XPromoCampaign::bid);
    }
};

class XPromoStruct : public ServerObjectDocument {
public:
    float currentLtv = 0.0f;
    std::int32_t maxImpressionsPerSession = 0;
    std::int32_t cooldownCount = 0;
    std::int32_t cooldownMs = 0;
    ServerArray<ServerRef<XPromoCampaign>> orderedCampaigns;
    ServerArray<ServerRef<XPromoCampaign>> weightedCampaigns;

protected:
    void AddMappings() override {
        ServerObjectDocument::AddMappings();
        AddMapping("current_ltv", &XPromoStruct::currentLtv);
        AddMapping("max_impressions_per_session", &XPromoStruct::maxImpressionsPerSession);
        AddMapping("impression_cooldown_count", &XPromoStruct::cooldownCount);
        AddMapping("impression_cooldown_ms", &XPromoStruct::cooldownMs);
        AddMapping("ordered_campaigns", &XPromoStruct::orderedCampaigns);
        AddMapping("weighted_campaigns", &XPromoStruct::weightedCampaigns);
    }
};

}  // namespace ZBServer::Requests
