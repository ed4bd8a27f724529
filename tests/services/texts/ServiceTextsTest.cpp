// The pop-up texts: the device's language, then English, then the key, never empty;
// and the shipped table has every key in every shipped language.

#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "services/gdpr/GDPRData.h"
#include "services/rating/RatePopUp.h"
#include "services/texts/ServiceTexts.h"
#include "tests/services/support/ServicesFixture.h"

namespace {

using ZBServices::ServiceTexts;

// Checks the pop-up texts in two ways: the lookup and place filling on a small table built by
// hand, and the shipped table against the keys the pop-ups use. The hand-built table leaves two
// languages empty to force the fallbacks. The second part needs the fixture, whose world runs on
// the shipped content.
TEST(ServiceTexts, FallsBackToEnglishThenTheKeyAndFillsPlaces) {
    ZBServices::ServiceTextTable table;
    table.entries.push_back({"A.Key", "Hello {0}", "Hallo {0}", "", ""});
    EXPECT_EQ(ServiceTexts::FromTable(&table, "A.Key", "de"), "Hallo {0}");
    EXPECT_EQ(ServiceTexts::FromTable(&table, "A.Key", "es"), "Hello {0}");
    // Japanese has no column in the table, while Spanish above has an empty one; both end at
    // English.
    EXPECT_EQ(ServiceTexts::FromTable(&table, "A.Key", "ja"), "Hello {0}");
    EXPECT_EQ(ServiceTexts::FromTable(&table, "Missing.Key", "de"), "Missing.Key");
    EXPECT_EQ(ServiceTexts::FromTable(nullptr, "A.Key", "en"), "A.Key");
    // Place 2 has no value among the two given, so its marker stays in the text.
    EXPECT_EQ(ServiceTexts::Fill("{0} and {1}, {0}; {2}", {"x", "y"}), "x and y, x; {2}");
    EXPECT_EQ(ServiceTexts::Fill("{0}", {"{0}{0}"}), "{0}{0}") << "a value is not filled again";
}

class ShippedTextsTest : public ServicesTest::ServicesFixture {};

// Gathers keys from the consent data, the rating pop-up's constants and a literal list, then looks
// each one up. A key newly used by a pop-up outside the consent data must be added here by hand.
TEST_F(ShippedTextsTest, EveryKeyThePopUpsUseIsInEveryLanguage) {
    const auto table = Engine::Resources::Load<ZBServices::ServiceTextTable>(ServiceTexts::TABLE_PATH);
    ASSERT_NE(table, nullptr);
    const auto data = Engine::Resources::Load<ZBGDPR::GDPRData>("Configs/GDPRData");
    ASSERT_NE(data, nullptr);
    std::vector<std::string> keys = {data->titleKey, data->footerKey, data->revokeConsentIosKey,
                                     data->revokeConsentAndroidKey};
    for (const ZBGDPR::BodyLink& line : data->bodyLinks) {
        keys.push_back(line.bodyKey);
        keys.push_back(line.linkKey);
        EXPECT_EQ(line.link.rfind("https://", 0), 0u) << line.link;
    }
    using ZBRating::RatePopUp;
    for (std::string_view key :
         {RatePopUp::TEXT_TITLE, RatePopUp::TEXT_GAMENAME, RatePopUp::TEXT_PLEASERATE, RatePopUp::RATING_HIGH,
          RatePopUp::RATING_LOW, RatePopUp::TEXT_RATE, RatePopUp::TEXT_FEEDBACK, RatePopUp::EMAIL_RECIPIENT,
          RatePopUp::EMAIL_SUBJECT, RatePopUp::EMAIL_BODY}) {
        keys.emplace_back(key);
    }
    for (const char* key :
         {"GDPR.SelectAcceptCheck", "GDPR.IAgree", "GDPR.NoThanks", "GDPR.OK", "RatingWidget.NotNow"}) {
        keys.push_back(key);
    }
    for (const std::string& key : keys) {
        // The consent data may leave a key unset; such a key has no entry to look for.
        if (key.empty()) continue;
        const ZBServices::ServiceTextEntry* entry = table->Find(key);
        ASSERT_NE(entry, nullptr) << key;
        for (const char* language : {"en", "de", "es", "fr"}) {
            // Asks the entry itself, because the English fallback of FromTable would hide a
            // missing translation.
            EXPECT_FALSE(entry->In(language).empty()) << key << " in " << language;
        }
    }
}

}  // namespace
