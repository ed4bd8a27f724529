/*
 * Translates the backend's text codes for campaigns, creatives and stages into enums, and looks up
 * a stage's timers. The comparisons are exact and case-sensitive, and unmatched text falls to a
 * fixed default instead of an error. The functions keep no state, so an answer follows the
 * object's current fields.
 */
#include "backend/documents/types/XPromoExtensions.h"

#include <string_view>

namespace ZBServer::Requests {
namespace {

std::string_view TimerKey(TimerType timerType) {
    switch (timerType) {
        case TimerType::CLOSE:
            return "close";
        case TimerType::SKIP:
            return "skip";
        case TimerType::DURATION:
            return "duration";
    }
    return {};
}

}  // namespace

CampaignType XPromoCampaignExtensions::GetCampaignType(const XPromoCampaign& campaign) {
    if (campaign.type == "ml") return CampaignType::ORDERED;
    if (campaign.type == "testing") return CampaignType::TESTING;
    if (campaign.type == "boost") return CampaignType::BOOST;
    // Unknown text counts as disabled, so a campaign kind this code does not know is not taken for
    // an active one.
    return CampaignType::DISABLED;
}

Engine::Json::Object XPromoCampaignExtensions::GetHashtable(XPromoCampaign& campaign) {
    return campaign.GenerateHashTable(false);
}

AdType XPromoCreativeExtensions::GetAdType(const XPromoCreative& creative) {
    if (creative.adType == "int") return AdType::INTERSTITIAL;
    if (creative.adType == "rv") return AdType::REWARD;
    if (creative.adType == "bigban") return AdType::BIG_BANNER;
    return AdType::BANNER;  // "ban" and anything unknown
}

Orientation XPromoCreativeExtensions::GetOrientation(const XPromoCreative& creative) {
    // Text other than "landscape" gives portrait.
    return creative.orientation == "landscape" ? Orientation::LANDSCAPE : Orientation::PORTRAIT;
}

AssetType XPromoCreativeExtensions::GetAssetType(const Stage& stage) {
    if (stage.assetType == "gif") return AssetType::GIF;
    if (stage.assetType == "jpg") return AssetType::JPG;
    if (stage.assetType == "mp4") return AssetType::MP4;
    if (stage.assetType == "png") return AssetType::PNG;
    return AssetType::HTML5;  // "html5" and anything unknown
}

// Returns the first matching timer's value, or -1 when the stage has no timer array or no match.
// With skip 5, close 10 and skip 7 in that order, SKIP gives 5 and DURATION gives -1. A stored 0
// comes back as 0, so it differs from a missing timer.
std::int32_t XPromoCreativeExtensions::GetTimerValue(const Stage& stage, TimerType timerType) {
    if (!stage.timers) return -1;
    const std::string_view key = TimerKey(timerType);
    for (const ServerRef<Timer>& timer : *stage.timers) {
        // Null references are passed over before the key is read.
        if (timer && timer->key == key) return timer->value;
    }
    return -1;
}

Engine::Json::Object XPromoCreativeExtensions::GetHashtable(XPromoCreative& creative) {
    return creative.GenerateHashTable(false);
}

}  // namespace ZBServer::Requests
