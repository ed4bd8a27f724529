/*
 * Drives the text service from a device locale down to the strings a label shows. StartTexts
 * builds a device with a chosen locale, the settings component and the text manager, then fills
 * the registry's core and localisation groups. The tests ask through the Zemble facade, the
 * manager itself or UITextLookup components on scene objects. Texts come from two JSON documents
 * held in memory. The registry and the missing-strings flag outlive a test, so TearDown resets
 * both. The locale table and the alpha test at the end need no text service.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/device/DeviceSettingsManager.h"
#include "core/localisation/TextExtensions.h"
#include "core/localisation/TextManager.h"
#include "core/localisation/UITextLookup.h"
#include "core/registry/Zemble.h"
#include "engine/platform/Device.h"
#include "engine/ui/Text.h"
#include "engine/world/Platform.h"
#include "tests/support/WorldFixture.h"

namespace {

using ZBLocalisation::LocalisationManager;
using ZBLocalisation::TextManager;

// Score names its placeholders in reverse order, so filling them by position instead of by index
// would give a different text.
const char* const kEnglish = R"({"locale": "en", "version": 1, "text": {
    "Generic": {"GameName": "lifepath"},
    "StartScreen": {"Level": "Level {0}", "Tap": "Tap to play"},
    "Score": "{1} of {0}", "IDFAstrings": {"Copy": "x"}}})";
// Tap is the one text that differs from the English document, so it is the key that shows which
// language was loaded.
const char* const kGerman = R"({"locale": "de", "version": 1, "text": {
    "Generic": {"GameName": "lifepath"},
    "StartScreen": {"Level": "Level {0}", "Tap": "Tippen zum Spielen"}}})";

// Answers a document by its resource path. With nullopt for the rest, a regional locale such as
// de_AT has no text of its own and must settle on a shipped language.
LocalisationManager::TextSource Shipped() {
    return [](std::string_view path) -> std::optional<std::string> {
        if (path == LocalisationManager::ResourcePathOf("en")) return std::string(kEnglish);
        if (path == LocalisationManager::ResourcePathOf("de")) return std::string(kGerman);
        return std::nullopt;
    };
}

// A world whose platform reports a device locale, the core group's device settings
// reading it, and the text service in the localisation group.
class TextManagerTest : public TestSupport::WorldFixture {
protected:
    // The order matters: m_texts.Initialise is given only the text source, so the language has to
    // come from the device, settings and core group set up before it.
    void StartTexts(const std::string& locale) {
        m_device = std::make_unique<Engine::Device>(Engine::Device::Detect(Engine::DeviceSources{.locale = locale}));
        m_platform.device = m_device.get();
        GetWorld().SetPlatform(&m_platform);
        m_deviceSettings = &Create("DeviceSettingsManager").AddComponent<ZBCore::DeviceSettingsManager>();
        ZBCore::Zezarude::Instance().InitialiseCoreZezarude(nullptr, nullptr, m_deviceSettings, nullptr, nullptr,
                                                            nullptr, nullptr, nullptr, nullptr);
        m_texts.Initialise(Shipped());
        ZBCore::Zezarude::Instance().InitialiseLocalisationZezarude(&m_texts);
    }

    // The registry was given raw pointers to this fixture's members, so its groups are released
    // before those members are destroyed. The flag is static and would otherwise make later tests
    // read the marker instead of their texts.
    void TearDown() override {
        WorldFixture::TearDown();
        TextManager::DEBUG_TEST_MISSING_STRINGS = false;
        ZBCore::Zezarude::Instance().ReleaseAllGroups();
    }

    // Owns the device; m_platform gets only a raw pointer to it, so it must live as long as the
    // platform is used.
    std::unique_ptr<Engine::Device> m_device;
    Engine::Platform m_platform;
    // Owned by the game object it was added to; null until StartTexts has run.
    ZBCore::DeviceSettingsManager* m_deviceSettings = nullptr;
    TextManager m_texts;
};

// The encoding suffix is dropped: de_AT.UTF-8 gives language code de_AT and region AT. No de_AT
// document exists, so the current language becomes de. An unknown key answers the fallback text.
TEST_F(TextManagerTest, TheDeviceLocaleChoosesTheLanguageTheFacadeAnswersIn) {
    StartTexts("de_AT.UTF-8");
    EXPECT_EQ(ZBCore::Zezarude::Core()->DeviceGetLanguageCode(), "de_AT");
    EXPECT_EQ(ZBCore::Zezarude::Core()->DeviceGetRegion(), "AT");
    EXPECT_EQ(m_texts.GetLocalisationManager()->CurrentLanguageID(), "de");
    EXPECT_EQ(ZBCore::Zemble::GetLocalisedText("StartScreen.Tap"), "Tippen zum Spielen");
    EXPECT_EQ(ZBCore::Zemble::GetLocalisedText("StartScreen.Level", {"3"}), "Level 3");
    EXPECT_EQ(ZBCore::Zemble::GetLocalisedText("Missing.Key"), LocalisationManager::FALLBACK_TEXT);
}

// Score is "{1} of {0}", so the values 10 and 7 give "7 of 10". With 10 alone, {1} stays in the
// text as written.
TEST_F(TextManagerTest, CompositeFormattingFillsEachPlaceholderByIndex) {
    StartTexts("en_GB");
    EXPECT_EQ(ZBCore::Zemble::GetLocalisedText("Score", {"10", "7"}), "7 of 10");
    EXPECT_EQ(ZBCore::Zemble::GetLocalisedText("Score", {"10"}), "{1} of 10") << "a placeholder without a value";
    EXPECT_EQ(ZBCore::Zemble::GetLocalisedText("Score", {"{1}", "x"}), "x of {1}") << "values are not formatted again";
    // The name of a whole group counts as contained, while an entry inside it is not found by its
    // bare name.
    EXPECT_TRUE(m_texts.Contains("IDFAstrings"));
    EXPECT_FALSE(m_texts.Contains("Copy"));
}

// The marker replaces known, unknown and formatted texts alike. Clearing the flag brings the real
// text back at once, without loading anything again.
TEST_F(TextManagerTest, TheMissingStringsAidAnswersItsMarkerForEveryKey) {
    StartTexts("en");
    TextManager::DEBUG_TEST_MISSING_STRINGS = true;
    EXPECT_EQ(ZBCore::Zemble::GetLocalisedText("Generic.GameName"), "_0_");
    EXPECT_EQ(ZBCore::Zemble::GetLocalisedText("Missing.Key"), "_0_");
    EXPECT_EQ(m_texts.Get("Score", 0), "_0_");
    TextManager::DEBUG_TEST_MISSING_STRINGS = false;
    EXPECT_EQ(ZBCore::Zemble::GetLocalisedText("Generic.GameName"), "lifepath");
}

// Counts notifications, so a skipped lookup can be told from a repeated one.
class CountingDelegate : public ZBLocalisation::IUITextLookupDelegate {
public:
    void OnTextLocalised() override { ++calls; }
    int calls = 0;
};

TEST_F(TextManagerTest, AUITextLookupLocalisesItsTextOnCreationAndOnEachNewKey) {
    StartTexts("de");
    Engine::GameObject& label = Create("Label");
    Engine::Text& text = label.AddComponent<Engine::Text>();
    text.SetText("Tap to play");
    auto& lookup = label.AddComponent<ZBLocalisation::UITextLookup>();
    EXPECT_EQ(text.GetText(), "Tap to play") << "no key: the template's text stays";
    CountingDelegate delegate;
    lookup.SetDelegate(&delegate);
    lookup.SetText("StartScreen.Tap");
    EXPECT_EQ(text.GetText(), "Tippen zum Spielen");
    EXPECT_EQ(delegate.calls, 1);
    // Overwriting the label directly makes a repeated lookup visible: it would put the German text
    // back and raise the count to 2.
    text.SetText("changed elsewhere");
    lookup.SetText("StartScreen.Tap");
    EXPECT_EQ(text.GetText(), "changed elsewhere") << "the same key is not looked up again";
    EXPECT_EQ(delegate.calls, 1);
    lookup.SetText("Generic.GameName");
    EXPECT_EQ(text.GetText(), "lifepath");
    EXPECT_EQ(delegate.calls, 2);

    // A key set in content is applied when the component is created.
    Engine::GameObject& other = Create("Other");
    Engine::Text& otherText = other.AddComponent<Engine::Text>();
    // The object is inactive while the component is added, which leaves time to fill m_stringKey
    // before activation applies it, as loaded content would.
    other.SetActive(false);
    auto& otherLookup = other.AddComponent<ZBLocalisation::UITextLookup>();
    otherLookup.m_stringKey = "StartScreen.Tap";
    other.SetActive(true);
    EXPECT_EQ(otherText.GetText(), "Tippen zum Spielen");
}

// StartTexts is not called, so the localisation group is unfilled. The lookup then leaves the
// label alone instead of clearing it or showing a fallback.
TEST_F(TextManagerTest, WithoutATextServiceALookupKeepsTheTemplateText) {
    Engine::GameObject& label = Create("Label");
    Engine::Text& text = label.AddComponent<Engine::Text>();
    text.SetText("Tap to play");
    label.AddComponent<ZBLocalisation::UITextLookup>().SetText("StartScreen.Tap");
    EXPECT_EQ(text.GetText(), "Tap to play");
}

// Hyphens become underscores, and a three-part locale keeps language and script but loses its
// region: sr-Latn-RS gives sr_Latn. Chinese without a script gets zh_Hans, so zh-TW loses its
// region too.
TEST(DeviceSettingsManagerTest, ALocaleBecomesALanguageFileId) {
    struct Case {
        const char* locale;
        const char* id;
    };
    const Case cases[] = {
        {"en-GB", "en_GB"},
        {"de", "de"},
        {"pt-BR", "pt_BR"},
        {"zh-Hant-TW", "zh_Hant"},
        {"zh-TW", "zh_Hans"},
        {"zh-Hans", "zh_Hans"},
        {"zh", "zh_Hans"},
        {"sr-Latn-RS", "sr_Latn"},
        {"", ""},
        {"en-", "en_"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZBCore::DeviceSettingsManager::LanguageCodeFromLocale(c.locale), c.id) << c.locale;
    }
}

// Alpha is held between 0 and 1: 1.5 becomes 1 and -1 becomes 0. NaN needs its own handling,
// because it is neither below 0 nor above 1 and would pass a plain clamp; it becomes 0.
TEST_F(TextManagerTest, SetTextAlphaKeepsTheColourAndCapsTheAlpha) {
    Engine::Text& text = Create("Label").AddComponent<Engine::Text>();
    text.SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    struct Case {
        float alpha;
        float expected;
    };
    const Case cases[] = {{1.5f, 1.0f},
                          {0.25f, 0.25f},
                          {-1.0f, 0.0f},
                          {std::nanf(""), 0.0f},
                          {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const Case& c : cases) {
        ZBLocalisation::TextExtensions::SetTextAlpha(text, c.alpha);
        EXPECT_EQ(text.GetColor().a, c.expected) << c.alpha;
        EXPECT_EQ(text.GetColor().r, 0.2f);
        EXPECT_EQ(text.GetColor().g, 0.4f);
        EXPECT_EQ(text.GetColor().b, 0.6f);
    }
}

}  // namespace
