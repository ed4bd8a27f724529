// The game settings document: every key and code default, the strict check that
// names a refused key, and the rule that another game's copy never wins.

#include <gtest/gtest.h>

#include "backend/documents/ServerObjectFactory.h"
#include "engine/json/JsonText.h"
#include "settings/SettingsRegistration.h"
#include "settings/document/GameSettings.h"
#include "tests/settings/support/SettingsJson.h"

namespace SettingsTest {
namespace {

using Engine::Json::Value;
using ZBGameSettings::GameSettings::GameSettings;

// Pins down how the settings document is read, written and compared. Most tests parse JSON into a
// GameSettings and then look at its fields or at the table that GenerateHashTable writes back, so
// a key counts as bound when it turns up in that table. The strict check is tested apart from
// parsing: FindRejectedKey reports a bad value by its path, while ParseResponse keeps a default
// and carries on. The last tests cover which of two copies is newer and the document's
// registration with the factory.
struct DefaultCase {
    // JSON keys joined by dots, with a zero-based index in brackets for a list element. These are
    // the keys of the written table, which can differ from the C++ field names: analyticsSampling
    // fills analitycsSamplingSettings.
    const char* path;
    // An empty Value() expects a key that is present and null. That is not the same as an unbound
    // key, for which At returns a null pointer and the test stops.
    Value expected;
};

// Every record present but empty: each is made with its code defaults.
constexpr const char* kEmptyRecords = R"({
    "adPlacementProviderWaterfall": {}, "adSettings": {"rewardAdBlockerSettings": {}}, "analyticsSampling": {},
    "crossPromotionGlobalSettings": {}, "firehoseSettings": {}, "forceConnectionSettings": {}, "gdpr": {},
    "idfaSettings": {}, "orvaneSettings": {}, "links": {}, "mutationHistorySettings": {},
    "pushNotificationInfos": [{}], "pushNotificationSettings": {}, "ratingsSettings": {}, "webImageSettings": {},
    "tenjinAttributionSettings": {}, "xPromoSettings": {}, "loadGameSettings": {},
    "gameplaySettings": {"prizeBoxSettings": {}, "cosmeticSettings": {}, "progressRewardSettings": {}},
    "offlineEarningsVideoRewardButton": {}})";

// One row for each default that is checked, read from the document that kEmptyRecords produces. A
// row for a new record also needs that record in kEmptyRecords, since most records stay null when
// their key is absent and the path would then lead nowhere. Lists without a default are expected
// as null rather than as empty lists.
const DefaultCase kDefaults[] = {
    {"abGroup", Value("default")},
    {"gameID", Value("")},
    {"adPlacementProviderWaterfall.interstitial", Value()},
    {"adPlacementProviderWaterfall.playable", Value()},
    {"adPlacementProviderWaterfall.reward", Value()},
    {"adPlacementProviderWaterfall.banner", Value()},
    {"adSettings.interstitialGlobalCoolDown", Value(std::int64_t{0})},
    {"adSettings.rewardAdInterstitialCooldown", Value(std::int64_t{0})},
    {"adSettings.firstTimeInterstitialStartDelay", Value(std::int64_t{0})},
    {"adSettings.interstitialStartDelay", Value(std::int64_t{0})},
    {"adSettings.bannerCountUpTime", Value(std::int64_t{0})},
    {"adSettings.regularBannersEnabled", Value(true)},
    {"adSettings.rectangularBannersEnabled", Value(false)},
    {"adSettings.interstitialLocationSettings", Value()},
    {"adSettings.rewardAdBlockerSettings.enabled", Value(false)},
    {"adSettings.rewardAdBlockerSettings.duration", Value(std::int64_t{0})},
    {"adSettings.rewardAdBlockerSettings.overtimeToKill", Value(std::int64_t{0})},
    {"adSettings.rewardAdBlockerSettings.retryInterval", Value(std::int64_t{0})},
    {"analyticsSampling.orvaneMandatoryEvents", Value()},
    {"analyticsSampling.samplingLists", Value()},
    {"crossPromotionGlobalSettings.maxAdDownloadTime", Value(std::int64_t{0})},
    {"crossPromotionGlobalSettings.imageBackupDisplayTime", Value(std::int64_t{0})},
    {"crossPromotionGlobalSettings.videoCacheExpireTime", Value(std::int64_t{0})},
    {"firehoseSettings.enabled", Value(false)},
    {"firehoseSettings.countToSend", Value(0)},
    {"firehoseSettings.apiEndPoint", Value("")},
    {"forceConnectionSettings.showAfterXBoots", Value(0)},
    {"forceConnectionSettings.showAfterXSessions", Value(0)},
    {"forceConnectionSettings.showAfterXGames", Value(0)},
    {"forceConnectionSettings.enabled", Value(false)},
    {"gdpr.enabled", Value(false)},
    {"gdpr.bootsRequired", Value(0)},
    {"gdpr.sessionsRequired", Value(0)},
    {"gdpr.allowNoConsent", Value(false)},
    {"gdpr.euCountries[0]", Value("GB")},
    {"gdpr.euCountries[16]", Value("LT")},
    {"gdpr.euCountries[28]", Value("AT")},
    {"gdpr.useAltText", Value(false)},
    {"gdpr.nativeRating", Value(false)},
    {"gdpr.useOneTapGDPRPopUp", Value(false)},
    {"gdpr.showGDPRReminderEveryX", Value(2)},
    {"gdpr.isReminderLocationTopOfScreen", Value(false)},
    {"gdpr.isReminderLocationMiddleOfScreen", Value(false)},
    {"gdpr.isGDPRReminderAutoClose", Value(false)},
    {"gdpr.gdprAutoCloseTimer", Value(0.0f)},
    {"gdpr.interstitialGlobalCoolDownNoConsentMultiplier", Value(1.0f)},
    {"gdpr.privacyPolicyLink", Value("")},
    {"idfaSettings.delayGDPRshow", Value(false)},
    {"idfaSettings.enabled", Value(true)},
    {"idfaSettings.showOnBoot", Value(true)},
    {"idfaSettings.softForceAccept", Value(true)},
    {"idfaSettings.showSoftMessage", Value(true)},
    {"idfaSettings.useZembleStyleOnSoft", Value(true)},
    {"idfaSettings.showOnOldOS", Value(true)},
    {"orvaneSettings.productCodeForLocaleIOS", Value("")},
    {"links.appstoreIOSURL", Value("")},
    {"links.appstoreAndroidURL", Value("")},
    {"links.publishingLink", Value("")},
    {"links.publishingBannerURI", Value("")},
    {"mutationHistorySettings.defaultTimeOut", Value(10)},
    {"mutationHistorySettings.defaultPositiveMutationsCount", Value(10)},
    {"pushNotificationInfos[0].timeInMilliSeconds", Value(std::int64_t{0})},
    {"pushNotificationInfos[0].title", Value("")},
    {"pushNotificationInfos[0].message", Value("")},
    {"pushNotificationSettings.registerForNotifications", Value(false)},
    {"pushNotificationSettings.bootsRequired", Value(0)},
    {"pushNotificationSettings.sessionsRequired", Value(0)},
    {"pushNotificationSettings.playsRequired", Value(0)},
    {"ratingsSettings.enabled", Value(false)},
    {"ratingsSettings.native", Value(true)},
    {"ratingsSettings.ratingReviewThreshold", Value(4)},
    {"ratingsSettings.showAfterXGames", Value(2)},
    {"webImageSettings.imageCacheTimeout", Value(std::int64_t{0})},
    {"tenjinAttributionSettings.attributionWindow", Value(0)},
    {"tenjinAttributionSettings.conversionMethod", Value("")},
    {"tenjinAttributionSettings.conversionTable", Value()},
    {"tenjinAttributionSettings.averageRVAdRevenue", Value(0.0f)},
    {"tenjinAttributionSettings.averageIntAdRevenue", Value(0.0f)},
    {"xPromoSettings.privacyURL", Value("")},
    {"xPromoSettings.testingAdsResetTime", Value(0)},
    {"xPromoSettings.systemMemorySize", Value(0)},
    {"xPromoSettings.systemVersion", Value("")},
    {"xPromoSettings.interstitialNoFillAllowed", Value(false)},
    {"xPromoSettings.rewardNoFillAllowed", Value(false)},
    {"xPromoSettings.simulationMode", Value(false)},
    {"loadGameSettings.timeoutOnSubsequentBoots", Value(std::int64_t{1000})},
    {"gameplaySettings.repeatLastXLevels", Value(0)},
    {"gameplaySettings.prizeBoxSettings.giveKeyEveryX", Value(0)},
    {"gameplaySettings.prizeBoxSettings.prizeOrder", Value()},
    {"gameplaySettings.prizeBoxSettings.cosmeticUnlockOrder", Value()},
    {"gameplaySettings.prizeBoxSettings.adLocation", Value("")},
    {"gameplaySettings.prizeBoxSettings.timeBeforeNoThanksAppears", Value(std::int64_t{0})},
    {"gameplaySettings.prizeBoxSettings.forceCosmeticAfterX", Value(0)},
    {"gameplaySettings.prizeBoxSettings.repeatLastXPrizeOrder", Value(0)},
    {"gameplaySettings.prizeBoxSettings.enabled", Value(false)},
    {"gameplaySettings.prizeBoxSettings.repeatLastCosmeticUnlockOrder", Value(0)},
    {"gameplaySettings.prizeBoxSettings.prizeOrderScalar", Value(1.0f)},
    {"gameplaySettings.cosmeticSettings.cosmeticUnlockOrder", Value()},
    {"gameplaySettings.cosmeticSettings.unlockEveryLevel", Value(3)},
    {"gameplaySettings.cosmeticSettings.timeBeforeMissOutShown", Value(1000)},
    {"gameplaySettings.progressRewardSettings.progressTowardsRewardDefault", Value(0)},
    {"gameplaySettings.progressRewardSettings.progressTowardsRewardOverride", Value()},
    {"gameplaySettings.progressRewardSettings.fillLerpTime", Value(std::int64_t{0})},
    {"gameplaySettings.progressRewardSettings.isEnabled", Value(false)},
    {"gameplaySettings.progressRewardSettings.useRewardAd", Value(false)},
    {"gameplaySettings.progressRewardSettings.adLocation", Value("")},
    {"gameplaySettings.progressRewardSettings.timeBeforeNoThanksShown", Value(std::int64_t{0})},
    {"gameplaySettings.progressRewardSettings.stillLockedContinueTime", Value(std::int64_t{0})},
    {"offlineEarningsVideoRewardButton.adLocationDouble", Value("")},
    {"offlineEarningsVideoRewardButton.adLocationTriple", Value("")},
    {"offlineEarningsVideoRewardButton.earningsType", Value("")},
    {"offlineEarningsVideoRewardButton.ignoreDoubleTargetShowTriple", Value(0)},
    {"offlineEarningsVideoRewardButton.collectButtonDelayTime", Value(std::int64_t{0})},
    {"offlineEarningsVideoRewardButton.doubleTripleButtonDelayTime", Value(std::int64_t{0})},
    {"offlineEarningsVideoRewardButton.resetDoubleIgnoreCount", Value(false)},
};

// Parses the empty records, writes the whole document back and compares it row by row. Going
// through the written table checks the key's binding and the default together, which reading the
// C++ fields would not do.
TEST(GameSettingsDocument, EveryRecordKeepsItsCodeDefaultsForKeysTheAnswerLacks) {
    GameSettings settings;
    settings.ParseResponse(ParseObject(kEmptyRecords), true);
    const Engine::Json::Object table = settings.GenerateHashTable(false);
    for (const DefaultCase& row : kDefaults) {
        const Value* value = At(table, row.path);
        // An unbound key ends the test, because the next line dereferences the value. A wrong
        // default is only recorded, so one run can list several of them.
        ASSERT_NE(value, nullptr) << row.path << " is not bound";
        EXPECT_EQ(*value, row.expected) << row.path << " is " << Engine::Json::Write(*value);
    }
    ASSERT_TRUE(settings.gdpr->euCountries);
    // The rows above check countries 0, 16 and 28 only. With the size fixed at 29, index 28 is the
    // last one, so an entry added or dropped shows up here.
    EXPECT_EQ(settings.gdpr->euCountries->size(), 29u);
}

// Separates a record that is absent from one that is present but empty, as in the test above. Code
// that uses an absent record must check for null first, with consent and rating as the exceptions
// checked here.
TEST(GameSettingsDocument, AnAnswerWithoutRecordsLeavesThemNullButConsentAndRatingAtTheirDefaults) {
    GameSettings settings;
    settings.ParseResponse(ParseObject(R"({"object_id": "settings", "abGroup": "b"})"), true);
    EXPECT_EQ(settings.abGroup, "b");
    EXPECT_EQ(settings.adSettings, nullptr);
    EXPECT_EQ(settings.forceConnectionSettings, nullptr);
    EXPECT_EQ(settings.loadGameSettings, nullptr);
    EXPECT_EQ(settings.gameplaySettings, nullptr);
    // This list is an optional, so absence shows as no value rather than as a null pointer.
    EXPECT_FALSE(settings.pushNotificationInfos.has_value());
    ASSERT_NE(settings.gdpr, nullptr);
    // The consent record was not in the answer, yet it carries the full default country list and
    // not an empty one.
    EXPECT_EQ(settings.gdpr->euCountries->size(), 29u);
    EXPECT_EQ(settings.gdpr->showGDPRReminderEveryX, 2);
    ASSERT_NE(settings.ratingsSettings, nullptr);
    EXPECT_FALSE(ZBGameSettings::GameSettings::RatingExtension::GetRatingEnabled(*settings.ratingsSettings));
    EXPECT_TRUE(settings.ratingsSettings->native);
    EXPECT_EQ(settings.ratingsSettings->ratingReviewThreshold, 4);
    EXPECT_EQ(settings.ratingsSettings->showAfterXGames, 2);
    // The accessor passes the missing record on as null and does not make one with defaults, so
    // its callers need their own check.
    EXPECT_EQ(ZBGameSettings::GameSettings::GameSettingsExtensions::GetForceConnectionSettings(settings), nullptr);
}

// Reads the example document, samples fields from many of its records, and then checks the way
// back. The sampled numbers and texts belong to the example file, so a change there has to be
// matched here.
TEST(GameSettingsDocument, AFullDocumentReadsEveryKeyAndWritesItBackAsItCame) {
    const Engine::Json::Object example = ParseObject(ReadFile(ExampleSettingsFile()));
    GameSettings settings;
    settings.ParseResponse(example, true);
    EXPECT_EQ(settings.gameID, "palvern");
    EXPECT_EQ(settings.GetInterstitialGlobalCoolDown(), 45000);
    // List elements are held by pointer and keep the order of the file: index 1 is the second
    // location.
    EXPECT_EQ((*settings.adSettings->interstitialLocationSettings)[1]->location, "restart");
    EXPECT_EQ((*settings.analitycsSamplingSettings->samplingLists)[0]->events->size(), 2u);
    EXPECT_EQ(settings.crossPromotionSettings->ambientImageBackupDisplayTime, 5000);
    EXPECT_EQ(settings.forceConnectionSettings->showAfterXGames, 5);
    // A float field, compared with a tolerance of a few rounding steps instead of exactly; the
    // scalar further down is treated the same way.
    EXPECT_FLOAT_EQ(settings.gdpr->gdprAutoCloseTimer, 6.5f);
    EXPECT_EQ(settings.links->appstoreAndroidURL,
              "https://play.example/store/apps/details?id=com.ridudaduduroz.lifepath");
    EXPECT_EQ((*settings.pushNotificationInfos)[0]->timeInMilliSeconds, 86400000);
    EXPECT_EQ(settings.loadGameSettings->timeoutOnSubsequentBoots, 1500);
    EXPECT_FLOAT_EQ(settings.gameplaySettings->prizeBoxSettings->prizeOrderScalar, 1.25f);
    EXPECT_EQ((*settings.gameplaySettings->prizeBoxSettings->cosmeticUnlockOrder)[0], 2);
    EXPECT_EQ((*settings.gameplaySettings->cosmeticSettings->cosmeticUnlockOrder)[0], "hat_cap");
    EXPECT_TRUE(settings.offlineEarningsVideoRewardButton->resetDoubleIgnoreCount);

    // Every key of the example is bound: writing the document back gives each of its values.
    const Engine::Json::Object written = settings.GenerateHashTable(false);
    // Reading the written document and writing it once more must give the same text. A value that
    // is written in a form the reader refuses or changes would make the two differ.
    GameSettings again;
    again.ParseResponse(written, true);
    EXPECT_EQ(Engine::Json::Write(again.GenerateHashTable(false)), Engine::Json::Write(written));
    for (const auto& [key, value] : example) {
        const Value* back = written.Find(key);
        ASSERT_NE(back, nullptr) << key << " is not bound";
        // A fresh document and an object with a single key keep the keys apart. FindRejectedKey
        // names only one key per call, so checking them one by one shows every top-level key that
        // is refused.
        GameSettings fromOne;
        Engine::Json::Object single;
        single.Set(key, value);
        EXPECT_EQ(fromOne.FindRejectedKey(single), std::nullopt) << key;
    }
    // The complete example must pass as well, with all its keys checked in one call.
    EXPECT_EQ(settings.FindRejectedKey(example), std::nullopt);
}

// Covers two ways an answer can miss its field: a key spelled like the C++ field, and a list
// element of the wrong type. Neither stops the parse.
TEST(GameSettingsDocument, OnlyTheSpelledKeysAreRead) {
    GameSettings settings;
    settings.ParseResponse(ParseObject(R"({"analitycsSamplingSettings": {"orvaneMandatoryEvents": ["x"]},
                                           "gameplaySettings": {"prizeBoxSettings": {"cosmeticUnlockOrder": ["a"]}}})"),
                           true);
    EXPECT_EQ(settings.analitycsSamplingSettings, nullptr) << "the field's own name is not its key";
    // Parses into the same object on purpose. Records whose keys are absent from this second
    // answer stay as they were, and the last check of this test relies on that: it reads the
    // gameplay settings that came with the first answer.
    settings.ParseResponse(ParseObject(R"({"analyticsSampling": {"orvaneMandatoryEvents": ["x"]}})"), true);
    ASSERT_NE(settings.analitycsSamplingSettings, nullptr);
    EXPECT_EQ(settings.analitycsSamplingSettings->orvaneMandatoryEvents->front(), "x");
    // The prize boxes' unlock order holds indexes: a text element keeps the default.
    EXPECT_EQ((*settings.gameplaySettings->prizeBoxSettings->cosmeticUnlockOrder)[0], 0);
}

// Runs the check alone, without parsing, on small documents that hold at most one bad value each.
// The result is the path of that value, or no value when the document is accepted.
TEST(GameSettingsDocument, TheStrictCheckNamesTheFirstRefusedKey) {
    struct Case {
        const char* json;
        const char* key;  // nullptr: accepted
    };
    // The path goes as deep as the fault. A text in place of the country list names the list
    // itself, while a boolean inside the list names element 1. In the same way the second
    // notification gives index 1. The conversions are narrow: the text "7" passes for a number,
    // but neither "yes" nor 1 passes for a boolean, and false does not pass for a text. 3000000000
    // is refused because it is above 2147483647, the largest 32-bit signed integer.
    const Case cases[] = {
        {R"({"ratingsSettings": {"enabled": true, "showAfterXGames": "7"}})", nullptr},  // a number text converts
        {R"({"adSettings": {"interstitialGlobalCoolDown": 2.5}})", nullptr},             // rounds
        {R"({"links": null, "gdpr": {"euCountries": ["DE", null]}})", nullptr},          // nulls are skipped
        {R"({"ratingsSettings": {"enabled": "yes"}})", "ratingsSettings.enabled"},
        {R"({"ratingsSettings": 4})", "ratingsSettings"},
        {R"({"gdpr": {"euCountries": "DE"}})", "gdpr.euCountries"},
        {R"({"gdpr": {"euCountries": ["DE", true]}})", "gdpr.euCountries[1]"},
        {R"({"pushNotificationInfos": [{"title": "a"}, {"timeInMilliSeconds": "soon"}]})",
         "pushNotificationInfos[1].timeInMilliSeconds"},
        {R"({"gameplaySettings": {"prizeBoxSettings": {"enabled": 1}}})", "gameplaySettings.prizeBoxSettings.enabled"},
        {R"({"mutationHistorySettings": {"defaultTimeOut": 3000000000}})", "mutationHistorySettings.defaultTimeOut"},
        {R"({"abGroup": false})", "abGroup"},
        {R"({"updated_on": "yesterday"})", "updated_on"},
    };
    for (const Case& row : cases) {
        // A new document for each row, so no row can depend on an earlier one.
        GameSettings settings;
        const std::optional<std::string> rejected = settings.FindRejectedKey(ParseObject(row.json));
        if (row.key) {
            // The expected key is wrapped in an optional, so a document accepted by mistake fails
            // the comparison instead of being dereferenced.
            EXPECT_EQ(rejected, std::optional<std::string>(row.key)) << row.json;
        } else {
            EXPECT_EQ(rejected, std::nullopt) << row.json;
        }
    }
}

// Two conditions have to hold for a copy to be newer: its game id must fit, and its update time
// must be strictly later. The id outweighs the time, so a foreign copy cannot replace the cached
// one however recent it is.
TEST(GameSettingsDocument, AnotherGamesCopyIsNeverNewerThanTheCachedOne) {
    struct Case {
        const char* gameID;
        std::int64_t incoming;
        std::int64_t cached;
        bool newer;
    };
    // With the cached copy at 10, an incoming 20 wins, while an equal 10 and an older 5 do not.
    // The last two rows carry 99, which would win on time alone, so only the foreign or empty game
    // id can turn them down.
    const Case cases[] = {
        {"palvern", 20, 10, true},    {"palvern", 10, 10, false}, {"palvern", 5, 10, false},
        {"othergame", 99, 10, false}, {"", 99, 10, false},
    };
    for (const Case& row : cases) {
        GameSettings incoming;
        incoming.gameID = row.gameID;
        // The fields are set directly, which keeps key reading and time conversion out of this
        // test.
        incoming.updatedOn = row.incoming;
        GameSettings cached;
        cached.gameID = "palvern";
        cached.updatedOn = row.cached;
        EXPECT_EQ(incoming.IsNewer(&cached), row.newer) << row.gameID << " " << row.incoming;
    }
}

TEST(GameSettingsDocument, RegistersWithTheFactoryAsGame) {
    ZBGameSettings::RegisterGameSettingsTypes();
    // The second call is deliberate: registering again must neither fail nor disturb the first
    // registration, since several callers may each register the types they need.
    ZBGameSettings::RegisterGameSettingsTypes();
    auto instance = ZBServer::Server::ServerObjectFactory::CreateInstance("game");
    ASSERT_NE(instance, nullptr);
    // The factory hands out a pointer to a base type, so the cast is what proves that "game"
    // creates this document and not another one.
    EXPECT_NE(dynamic_cast<GameSettings*>(instance.get()), nullptr);
    // The reverse lookup, from an instance to its name, has to agree with the name used to create
    // it.
    EXPECT_EQ(ZBServer::Server::ServerObjectFactory::GetObjectType(*instance), std::optional<std::string>("game"));
}

}  // namespace
}  // namespace SettingsTest
