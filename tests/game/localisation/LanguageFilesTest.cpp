// The shipped language files against every key the game uses: the core's and the
// game's constants, each UITextLookup and A/B text key in scenes and templates, every
// question and answer of the catalogue and every job of the job tree. Each language
// holds each key, with the same placeholders as English and no keys of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/localisation/LocalisationKeys.h"
#include "core/localisation/LocalisationManager.h"
#include "core/localisation/LocalisedLanguage.h"
#include "core/shell/ZBLoadScreen.h"
#include "engine/log/Log.h"
#include "game/questions/QuestionsCsvImporter.h"
#include "game/screens/FakeSplashScreen.h"
#include "game/screens/LevelNumber.h"
#include "game/screens/LifeCycleScreen.h"
#include "tests/support/TempDir.h"

namespace {

using ZBLocalisation::LocalisationKeys;
using ZBLocalisation::LocalisedLanguage;

const std::filesystem::path& Content() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::filesystem::path content = TestSupport::SourceDir() / "content";
    return content;
}

std::string ReadAll(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as stored, line endings included. A file that can't be opened
    // reads as empty text, which the callers' parsing then rejects.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every shipped language by the id its file name gives.
std::map<std::string, LocalisedLanguage> ShippedLanguages() {
    std::map<std::string, LocalisedLanguage> languages;
    const std::filesystem::path folder =
        Content() / "resources" / std::string(ZBLocalisation::LocalisationManager::FILEFOLDER);
    const std::string prefix(ZBLocalisation::LocalisationManager::BASEFILENAME);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string stem = entry.path().stem().string();
        // These are EXPECT checks because gtest's ASSERT macros can't be used in a function that
        // returns a value. A bad file is reported and the loop goes on to the next.
        EXPECT_EQ(entry.path().extension(), ZBLocalisation::LocalisationManager::FILEEXTENSION) << entry.path();
        // rfind with position 0 can only match at the start, so this tests that the name begins
        // with the prefix.
        EXPECT_EQ(stem.rfind(prefix, 0), 0u) << entry.path();
        std::string error;
        std::optional<LocalisedLanguage> language = LocalisedLanguage::FromFileText(ReadAll(entry.path()), &error);
        EXPECT_TRUE(language) << entry.path() << ": " << error;
        // A file that doesn't parse has already failed the test; leaving it out lets the others
        // still be checked.
        if (!language) continue;
        const std::string id = stem.substr(prefix.size());
        EXPECT_EQ(language->m_id, id) << entry.path() << " declares another locale than its name";
        // Moves the language into the map, so m_id has to be compared before this line.
        languages.emplace(id, std::move(*language));
    }
    return languages;
}

// The keys scenes and templates name: UITextLookup keys and A/B text variants' keys.
void CollectContentKeys(const nlohmann::json& node, const std::string& file, std::map<std::string, std::string>& keys) {
    // Walks the whole document recursively. emplace keeps the first entry for a key, so a key used
    // in several files is reported with the file that was read first.
    if (node.is_object()) {
        const auto type = node.find("type");
        if (type != node.end() && *type == "UITextLookup") {
            const auto key = node.find("m_stringKey");
            EXPECT_TRUE(key != node.end() && key->is_string() && !key->get<std::string>().empty())
                << file << ": a UITextLookup without a key";
            // The check above only records a failure, so the type is tested again before the key
            // is read as a string.
            if (key != node.end() && key->is_string()) keys.emplace(key->get<std::string>(), file);
        }
        if (type != node.end() && *type == "ABTestText") {
            // A component without m_variants counts as having an empty list, and a variant without
            // a key is passed over.
            for (const auto& variant : node.value("m_variants", nlohmann::json::array())) {
                if (variant.contains("key")) keys.emplace(variant["key"].get<std::string>(), file);
            }
        }
        // Goes on into every member even after a match, since components and child objects can be
        // nested at any depth.
        for (const auto& [name, value] : node.items()) CollectContentKeys(value, file, keys);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectContentKeys(value, file, keys);
    }
}

std::vector<std::filesystem::path> ContentJsonFiles() {
    std::vector<std::filesystem::path> files;
    // The order in which the iterator visits files is unspecified, so the file named for a shared
    // key may differ between machines.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Content())) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    return files;
}

// Every key in use, with where it is used.
std::map<std::string, std::string> KeysInUse() {
    std::map<std::string, std::string> keys;
    // The first source to add a key also names it in failure messages, so the order of the blocks
    // below decides what "used by" says, not which keys are checked.
    for (const std::string_view key : LocalisationKeys::TEXT_KEYS) keys.emplace(key, "LocalisationKeys");
    for (const char* key : {ZBGameplay::LevelNumber::LEVEL_KEY, ZBGameplay::LifeCycleScreen::HEAVEN_KEY,
                            ZBGameplay::LifeCycleScreen::HELL_KEY, ZBCore::ZBLoadScreen::LOADING_KEY,
                            ZBGameplay::FakeSplashScreen::LOADING_TEXT_KEY}) {
        keys.emplace(key, "game code");
    }
    for (const std::filesystem::path& file : ContentJsonFiles()) {
        // The false turns exceptions off: broken JSON comes back as a discarded value. That fails
        // the next check, and CollectContentKeys() then does nothing with it, as it is neither an
        // object nor an array.
        const nlohmann::json document = nlohmann::json::parse(ReadAll(file), nullptr, false);
        EXPECT_FALSE(document.is_discarded()) << file;
        CollectContentKeys(document, file.string(), keys);
    }
    const ZBGameplay::QuestionsCsvResult questions =
        ZBGameplay::QuestionsCsvImporter::ImportFile(Content() / "questions" / "questions.csv");
    // A lower bound, so that a sheet that wasn't found or was read only in part can't pass by
    // offering few keys to check.
    EXPECT_GE(questions.rows.size(), 50u);
    for (const ZBGameplay::QuestionData& row : questions.rows) {
        for (const std::string* key : {&row.questionKey, &row.goodAnswerKey, &row.badAnswerKey}) {
            EXPECT_FALSE(key->empty()) << "the question \"" << row.question << "\" has no key for one of its texts";
            keys.emplace(*key, "questions.csv");
        }
    }
    // Unlike the loop above, this parse and the at() calls throw on broken or incomplete data,
    // which gtest reports as a failure of the calling test.
    const nlohmann::json tree = nlohmann::json::parse(ReadAll(Content() / "resources" / "JobTreeData.json"));
    std::size_t jobs = 0;
    for (const auto& layer : tree.at("m_layers")) {
        for (const auto& node : layer.at("nodes")) {
            keys.emplace(node.at("name").get<std::string>(), "JobTreeData.json");
            ++jobs;
        }
    }
    // Counts nodes, not distinct names, so a repeated name doesn't lower the number. Adding or
    // removing a job in the tree means changing it here.
    EXPECT_EQ(jobs, 27u) << "the shipped job tree";
    return keys;
}

std::multiset<std::string> Placeholders(const std::string& text) {
    // Matches digits in braces, such as {0} or {12}; a named form like {name} is ignored. The
    // expression is static so that it is compiled only once.
    static const std::regex placeholder(R"(\{\d+\})");
    // A multiset ignores order but counts repeats. "{0} of {1}" matches a translation with "{1}"
    // first, while using {0} twice where English has it once doesn't match.
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

TEST(LanguageFilesTest, EveryLanguageHoldsEveryKeyInUse) {
    const std::map<std::string, LocalisedLanguage> languages = ShippedLanguages();
    // These four must be there. Any further file in the folder is held to the same checks by the
    // loop below.
    for (const char* id : {"en", "de", "es", "fr"}) ASSERT_TRUE(languages.contains(id)) << id;
    const std::map<std::string, std::string> keys = KeysInUse();
    for (const auto& [id, language] : languages) {
        for (const auto& [key, usedBy] : keys) {
            const std::string* text = language.FindString(key);
            // A key with an empty text counts as missing.
            EXPECT_TRUE(text && !text->empty()) << id << " has no text for " << key << " (used by " << usedBy << ")";
        }
        // Groups are looked up as members at the top level of the language file, not as texts.
        for (const std::string_view group : LocalisationKeys::GROUP_KEYS) {
            EXPECT_TRUE(language.HasTopLevelMember(group)) << id << " has no group " << group;
        }
    }
}

TEST(LanguageFilesTest, EveryLanguageHasEnglishsKeysWithTheSamePlaceholders) {
    const std::map<std::string, LocalisedLanguage> languages = ShippedLanguages();
    ASSERT_TRUE(languages.contains("en"));
    const LocalisedLanguage& english = languages.at("en");
    const std::vector<std::string> englishKeys = english.AllTextKeys();
    for (const auto& [id, language] : languages) {
        // Catches both directions: a key that English lacks fails just as a missing one does.
        // English is compared with itself too, which is harmless.
        EXPECT_EQ(language.AllTextKeys(), englishKeys) << id << " and en hold different keys";
        for (const std::string& key : englishKeys) {
            const std::string* text = language.FindString(key);
            // The comparison of the key lists already reports a missing key; this only avoids
            // dereferencing null.
            if (!text) continue;
            // English needs no null check, since the key comes from its own list.
            EXPECT_EQ(Placeholders(*text), Placeholders(*english.FindString(key))) << id << ": " << key;
        }
    }
}

// The question sheet keeps the author's English beside the keys; the English file is
// what players read, so the two must say the same.
TEST(LanguageFilesTest, TheEnglishFileSaysWhatTheQuestionSheetSays) {
    const std::map<std::string, LocalisedLanguage> languages = ShippedLanguages();
    ASSERT_TRUE(languages.contains("en"));
    const LocalisedLanguage& english = languages.at("en");
    const ZBGameplay::QuestionsCsvResult questions =
        ZBGameplay::QuestionsCsvImporter::ImportFile(Content() / "questions" / "questions.csv");
    for (const ZBGameplay::QuestionData& row : questions.rows) {
        // Pairs each key with the sheet's text for it, by pointer into the row, so nothing is
        // copied.
        const std::pair<const std::string*, const std::string*> texts[] = {{&row.questionKey, &row.question},
                                                                           {&row.goodAnswerKey, &row.goodAnswer},
                                                                           {&row.badAnswerKey, &row.badAnswer}};
        for (const auto& [key, text] : texts) {
            const std::string* shown = english.FindString(*key);
            // Ends the test at the first key without an English text, because the next line
            // dereferences it.
            ASSERT_NE(shown, nullptr) << *key;
            // The texts must match exactly, including spaces and punctuation.
            EXPECT_EQ(*shown, *text) << *key;
        }
    }
}

// Every text a template shows as written is localised beside it, except the level
// label, which LevelNumber fills from its own key, and symbols without a letter (the
// settings button's gear).
TEST(LanguageFilesTest, EveryWrittenTemplateTextHasALookupBesideIt) {
    std::size_t written = 0;
    for (const std::filesystem::path& file : ContentJsonFiles()) {
        const nlohmann::json document = nlohmann::json::parse(ReadAll(file), nullptr, false);
        // An explicit stack takes the place of recursion. Its pointers lead into document, which
        // lives until the end of this loop pass.
        std::vector<const nlohmann::json*> objects{&document};
        while (!objects.empty()) {
            // The reference is to the JSON value itself, not to the stack's slot, so it stays
            // valid when the pointer is popped and new ones are pushed.
            const nlohmann::json& node = *objects.back();
            objects.pop_back();
            if (node.is_array()) {
                for (const auto& value : node) objects.push_back(&value);
                continue;
            }
            if (!node.is_object()) continue;
            // The children go on the stack before the checks below, whose continue statements
            // would otherwise cut off everything nested in this object.
            for (const auto& [name, value] : node.items()) objects.push_back(&value);
            const auto components = node.find("components");
            if (components == node.end() || !components->is_array()) continue;
            // Gathered over the whole component list before judging, because the lookup may stand
            // before or after the Text it belongs to.
            bool lookup = false, filledByCode = false;
            std::string shown;
            for (const auto& component : *components) {
                const std::string type = component.value("type", "");
                lookup = lookup || type == "UITextLookup";
                filledByCode = filledByCode || type == "LevelNumber";
                // With several Text components on one object, the last one's text is the one
                // checked.
                if (type == "Text") shown = component.value("m_text", "");
            }
            // Only the letters a to z and A to Z count, so a text such as "10" or a lone symbol
            // needs no lookup.
            const bool hasLetter = std::any_of(shown.begin(), shown.end(),
                                               [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
            if (!hasLetter || filledByCode) continue;
            ++written;
            EXPECT_TRUE(lookup) << file << ": the text \"" << shown << "\" is shown without a UITextLookup";
        }
    }
    // Guards against passing without checking much: if the component names or the layout of the
    // files changed, few or no texts would be found and the loop alone wouldn't fail.
    EXPECT_GE(written, 25u);
}

}  // namespace
