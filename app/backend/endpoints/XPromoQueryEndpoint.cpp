/*
 * Serves a plan written out in code and built anew on each call from constants, so its documents
 * do not vary between requests. One campaign is the base, a changed copy of it becomes the
 * weighted entry, and both sit inside the single hit. The creative goes along as a helper, tied to
 * the campaigns by its id alone.
 */
#include "app/backend/endpoints/XPromoQueryEndpoint.h"

namespace RefBackend {
namespace {

Document Authored(const char* id, const char* type, nlohmann::json fields) {
    Document document;
    document.objectId = id;
    document.objectType = type;
    document.fields = std::move(fields);
    document.createdOn = 1700000000000;
    document.updatedOn = 1700000000000;
    return document;
}

}  // namespace

// The method is checked before the id, so a POST that names an object gets 405 and not 404.
Answer XPromoQueryEndpoint::Handle(const Call& call) {
    if (call.method != "GET") return Answer::Error(405, "xpromo/query takes GET only");
    if (!call.objectId.empty()) return Answer::Error(404, "xpromo/query has no '" + call.objectId + "'");
    const nlohmann::json campaign = {
        {"xpromo_creative_id", "creative-heaven"},
        {"xpromo_campaign_id", "campaign-heaven"},
        {"campaign_type", "ml"},
        {"click_url", "https://lifepath.example/sequel"},
        {"tenjin_campaign_name", "sequel"},
        {"xpromo_campaign_impression_index", 0},
        {"probability", 1.0},
        {"min_ltv", 0.0},
        {"max_bid", 0.25},
    };
    // A copy, so the ordered entry keeps "ml" and probability 1.0. The creative id is not
    // overwritten: both campaigns point at the same helper.
    nlohmann::json weighted = campaign;
    weighted["campaign_type"] = "testing";
    weighted["xpromo_campaign_id"] = "campaign-heaven-test";
    weighted["probability"] = 0.5;
    Resources resources;
    resources.AddHit(Authored("xpromo-plan", "xpromo_struct",
                              {{"current_ltv", 0.0},
                               {"max_impressions_per_session", 2},
                               {"impression_cooldown_count", 3},
                               {"impression_cooldown_ms", 60000},
                               {"ordered_campaigns", nlohmann::json::array({campaign})},
                               {"weighted_campaigns", nlohmann::json::array({weighted})}}));
    // This id must equal xpromo_creative_id in the campaigns, or they name a creative the answer
    // does not carry.
    resources.AddHelper(Authored(
        "creative-heaven", "xpromo_creative",
        {{"name", "Heaven awaits"},
         {"ad_type", "int"},
         {"target_game_id", "lifepath-sequel"},
         {"orientation", "portrait"},
         {"stages",
          nlohmann::json::array({{{"url", "https://lifepath.example/xpromo/heaven.png"},
                                  {"asset_type", "png"},
                                  {"timers", nlohmann::json::array({{{"key", "close"}, {"value", 3000}},
                                                                    {{"key", "duration"}, {"value", 5000}}})}}})}}));
    return Answer::Success(200, resources);
}

}  // namespace RefBackend
