// The enumerations read from the cross-promotion texts and a stage's timers.

#include <gtest/gtest.h>

#include "backend/documents/types/XPromoExtensions.h"
#include "tests/backend/support/JsonHelpers.h"

namespace BackendTest {
namespace {

using namespace ZBServer::Requests;

// Matching is exact and respects case: "ml" is ORDERED while "ML" falls back to DISABLED. Each
// enumeration has its own fallback for a text it does not know, so an unexpected answer still
// yields a usable value instead of an error.
TEST(XPromoExtensions, TextsReadAsTheirEnumerationWithTheDocumentedFallback) {
    const std::pair<const char*, CampaignType> campaigns[] = {
        {"ml", CampaignType::ORDERED},  {"testing", CampaignType::TESTING}, {"boost", CampaignType::BOOST},
        {"ML", CampaignType::DISABLED}, {"", CampaignType::DISABLED},       {"other", CampaignType::DISABLED}};
    for (const auto& [text, expected] : campaigns) {
        XPromoCampaign campaign;
        campaign.type = text;
        EXPECT_EQ(XPromoCampaignExtensions::GetCampaignType(campaign), expected) << text;
    }
    // An unknown ad type becomes BANNER; "INT" in capitals counts as unknown, although "int" is an
    // interstitial.
    const std::pair<const char*, AdType> adTypes[] = {{"int", AdType::INTERSTITIAL}, {"rv", AdType::REWARD},
                                                      {"ban", AdType::BANNER},       {"bigban", AdType::BIG_BANNER},
                                                      {"video", AdType::BANNER},     {"INT", AdType::BANNER}};
    for (const auto& [text, expected] : adTypes) {
        XPromoCreative creative;
        creative.adType = text;
        EXPECT_EQ(XPromoCreativeExtensions::GetAdType(creative), expected) << text;
    }
    // The empty text stands for an answer that names no orientation, and reads as PORTRAIT.
    const std::pair<const char*, Orientation> orientations[] = {
        {"landscape", Orientation::LANDSCAPE}, {"portrait", Orientation::PORTRAIT}, {"", Orientation::PORTRAIT}};
    for (const auto& [text, expected] : orientations) {
        XPromoCreative creative;
        creative.orientation = text;
        EXPECT_EQ(XPromoCreativeExtensions::GetOrientation(creative), expected) << text;
    }
    // The asset type belongs to a stage, not to the creative, so each row fills a Stage. The
    // unlisted "webm" reads as HTML5.
    const std::pair<const char*, AssetType> assets[] = {{"html5", AssetType::HTML5}, {"gif", AssetType::GIF},
                                                        {"jpg", AssetType::JPG},     {"mp4", AssetType::MP4},
                                                        {"png", AssetType::PNG},     {"webm", AssetType::HTML5}};
    for (const auto& [text, expected] : assets) {
        Stage stage;
        stage.assetType = text;
        EXPECT_EQ(XPromoCreativeExtensions::GetAssetType(stage), expected) << text;
    }
}

TEST(XPromoExtensions, ATimerIsTheFirstOfItsKindAndMinusOneWithoutIt) {
    XPromoCreative creative;
    // The first stage has two "close" timers, 5 before 9, so the result shows which one wins. The
    // second has no timer list at all, which must give -1 just as a list without the wanted kind
    // does.
    creative.ParseResponse(ParseObject(R"({"object_type": "xpromo_creative", "stages": [
        {"url": "a", "timers": [{"key": "skip", "value": 3}, {"key": "close", "value": 5}, {"key": "close", "value": 9}]},
        {"url": "b"}]})"),
                           true);
    // Asserted, not merely expected, because the lines below dereference the list and index both
    // stages.
    ASSERT_TRUE(creative.stages && creative.stages->size() == 2u);
    const Stage& timed = *(*creative.stages)[0];
    EXPECT_EQ(XPromoCreativeExtensions::GetTimerValue(timed, TimerType::CLOSE), 5);
    EXPECT_EQ(XPromoCreativeExtensions::GetTimerValue(timed, TimerType::SKIP), 3);
    EXPECT_EQ(XPromoCreativeExtensions::GetTimerValue(timed, TimerType::DURATION), -1);
    for (const TimerType type : {TimerType::CLOSE, TimerType::SKIP, TimerType::DURATION}) {
        EXPECT_EQ(XPromoCreativeExtensions::GetTimerValue(*(*creative.stages)[1], type), -1);
    }

    // The way back to a table keeps both stages. The answer never named ad_type, yet its key is
    // present: the table also lists fields that were not set.
    const Engine::Json::Object table = XPromoCreativeExtensions::GetHashtable(creative);
    ASSERT_NE(table.Find("stages"), nullptr);
    EXPECT_EQ(table.Find("stages")->AsArray()->size(), 2u);
    EXPECT_NE(table.Find("ad_type"), nullptr);
}

}  // namespace
}  // namespace BackendTest
