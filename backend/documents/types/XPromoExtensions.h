#pragma once
// Enumerations read from the cross-promotion documents' texts, and a creative stage's
// timers by kind. Unknown texts read as the documented fallback, never as an error.

#include <cstdint>

#include "backend/documents/types/XPromoCreative.h"
#include "backend/documents/types/XPromoStruct.h"
#include "engine/json/JsonValue.h"

namespace ZBServer::Requests {

enum class CampaignType { ORDERED = 0, TESTING = 1, BOOST = 2, DISABLED = 3 };
enum class AdType { INTERSTITIAL = 0, REWARD = 1, BANNER = 2, BIG_BANNER = 3 };
enum class Orientation { PORTRAIT = 0, LANDSCAPE = 1 };
enum class AssetType { HTML5 = 0, GIF = 1, JPG = 2, MP4 = 3, PNG = 4 };
enum class TimerType { CLOSE = 0, SKIP = 1, DURATION = 2 };

class XPromoCampaignExtensions {
public:
    // "ml", "testing", "boost"; anything else (also "ML") is DISABLED.
    static CampaignType GetCampaignType(const XPromoCampaign& campaign);
    // The campaign's fields under their JSON keys.
    static Engine::Json::Object GetHashtable(XPromoCampaign& campaign);
};

class XPromoCreativeExtensions {
public:
    // "int", "rv", "ban", "bigban"; anything else is BANNER.
    static AdType GetAdType(const XPromoCreative& creative);
    // "landscape"; anything else is PORTRAIT.
    static Orientation GetOrientation(const XPromoCreative& creative);
    // "html5", "gif", "jpg", "mp4", "png"; anything else is HTML5.
    static AssetType GetAssetType(const Stage& stage);
    // The value of the stage's first timer keyed "close", "skip" or "duration"; -1 when
    // the stage has no timers or none of that kind.
    static std::int32_t GetTimerValue(const Stage& stage, TimerType timerType);
    // The creative's fields under their JSON keys, its stages included.
    static Engine::Json::Object GetHashtable(XPromoCreative& creative);
};

}  // namespace ZBServer::Requests
