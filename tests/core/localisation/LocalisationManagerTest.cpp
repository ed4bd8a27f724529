/*
 * Tests how LocalisationManager chooses, reads, checks and queries language files. The manager
 * gets its files through a reader function, which the fixture backs with a map in memory, so a
 * test can swap a file between two reads. A typical test ships one or more files, sets the
 * language and then looks up keys. The log is captured as well, because a fault must be reported
 * once and a mere fallback not as an error. The last test uses a real folder to check that a saved
 * file can be read back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "core/localisation/LocalisationManager.h"
#include "engine/log/Log.h"
#include "tests/support/TempDir.h"

namespace {

using ZBLocalisation::LocalisationManager;

// The text argument is pasted in as raw JSON and the locale is not escaped. File("de", "{}") gives
// {"locale": "de", "version": 1, "text": {}}.
std::string File(const std::string& locale, const std::string& text, int version = 1) {
    return R"({"locale": ")" + locale + R"(", "version": )" + std::to_string(version) + R"(, "text": )" + text + "}";
}

// Language files held in memory, by resource path; counts the reads.
class LocalisationManagerTest : public ::testing::Test {
protected:
    // Shipping the same id again replaces the file. Managers that already exist see the new text
    // at their next read, since the reader looks in the map each time.
    void Ship(const std::string& id, const std::string& fileText) {
        m_files[LocalisationManager::ResourcePathOf(id)] = fileText;
    }

    // The reader holds a pointer to the fixture, so the manager must not outlive the test. A file
    // that was not shipped is answered with nullopt, which is different from a file that is there
    // but empty.
    LocalisationManager Manager() {
        return LocalisationManager([this](std::string_view path) -> std::optional<std::string> {
            // Counted before the look-up, so paths that lead to no file are recorded too.
            ++m_reads[std::string(path)];
            const auto found = m_files.find(std::string(path));
            if (found == m_files.end()) return std::nullopt;
            return found->second;
        });
    }

    // Counts lines of exactly this level that contain the fragment, so wording around the fragment
    // can change without breaking a test.
    std::size_t LinesAbout(Engine::LogLevel level, std::string_view fragment) const {
        std::size_t count = 0;
        for (const Engine::LogLine& line : m_log.Lines()) {
            if (line.level == level && line.message.find(fragment) != std::string::npos) ++count;
        }
        return count;
    }

    std::map<std::string, std::string> m_files;
    std::map<std::string, int> m_reads;
    Engine::LogCapture m_log;
};

TEST_F(LocalisationManagerTest, ChoosesTheIdThenItsLanguagePartThenEnglish) {
    // Each file holds its own id as a text. A case can then check that the reported id and the
    // texts in use belong to the same file.
    Ship("en", File("en", R"({"Which": {"Lang": "en"}})"));
    Ship("pt", File("pt", R"({"Which": {"Lang": "pt"}})"));
    Ship("zh_Hant", File("zh_Hant", R"({"Which": {"Lang": "zh_Hant"}})"));
    Ship("de_CH", File("de_CH", R"({"Which": {"Lang": "de_CH"}})"));
    struct Case {
        const char* device;
        const char* chosen;
    };
    // "pt_BR" has no file, so its language part "pt" is used. "zh_Hans" finds neither itself nor
    // "zh" and goes to English; the related "zh_Hant" is not tried. "de_AT" likewise does not pick
    // up "de_CH". "pt_BR_x" goes straight down to the part before the first underscore. Ids with
    // an empty language part or with path characters end at English.
    const Case cases[] = {
        {"pt_BR", "pt"},   {"pt", "pt"}, {"zh_Hant", "zh_Hant"}, {"zh_Hans", "en"}, {"de_CH", "de_CH"}, {"de_AT", "en"},
        {"fr", "en"},      {"", "en"},   {"_pt", "en"},          {"../en", "en"},   {"en/../pt", "en"}, {"en_GB", "en"},
        {"pt_BR_x", "pt"},
    };
    for (const Case& c : cases) {
        // A new manager for each row, so a language loaded for an earlier row cannot answer for
        // this one.
        LocalisationManager manager = Manager();
        manager.SetLanguage(c.device);
        EXPECT_EQ(manager.CurrentLanguageID(), c.chosen) << c.device;
        EXPECT_EQ(manager.GetString("Which.Lang"), c.chosen) << c.device;
    }
    // An id that cannot name a file is never looked up.
    for (const auto& [path, reads] : m_reads) EXPECT_EQ(path.find(".."), std::string::npos) << path;
}

TEST_F(LocalisationManagerTest, LooksUpDottedKeysThroughNestedGroupsOnly) {
    Ship("en", File("en", R"({"Generic": {"GameName": "lifepath", "Deep": {"Er": {"Still": "deepest"}}},
                             "Top": "top", "List": ["a", "b"], "Empty": ""})"));
    LocalisationManager manager = Manager();
    manager.SetLanguage("en");
    // Copied into a string so that it can stand next to the literal texts in the table.
    const std::string missing(LocalisationManager::FALLBACK_TEXT);
    struct Case {
        const char* key;
        std::string text;
    };
    const Case cases[] = {
        {"Generic.GameName", "lifepath"},
        {"Generic.Deep.Er.Still", "deepest"},
        {"Top", "top"},
        {"Empty", ""},
        {"Generic", missing},                // a group, not a text
        {"Generic.Deep", missing},           // a nested group
        {"Generic.GameName.More", missing},  // the walk meets a text before the last part
        {"Generic.Missing", missing},
        {"Missing.GameName", missing},
        {"List", missing},  // an array is not a text
        {"", missing},
        {".", missing},
        {"Generic.", missing},
        {".GameName", missing},
        {"Generic..GameName", missing},
    };
    // The key is printed in quotes so that a failure on the empty key or on "." can be read.
    for (const Case& c : cases) EXPECT_EQ(manager.GetString(c.key), c.text) << '"' << c.key << '"';
    // ContainsKey is true for a key that leads to a text, so a group does not count.
    // ContainsTopLevel asks whether the root has a member of that name, whatever its kind, and
    // does not search inside groups.
    EXPECT_TRUE(manager.ContainsKey("Generic.GameName"));
    EXPECT_FALSE(manager.ContainsKey("Generic"));
    EXPECT_TRUE(manager.ContainsTopLevel("Generic"));
    EXPECT_TRUE(manager.ContainsTopLevel("List"));
    EXPECT_FALSE(manager.ContainsTopLevel("GameName"));
}

TEST_F(LocalisationManagerTest, AMissingKeyIsLoggedOncePerKeyNotPerLookUp) {
    Ship("en", File("en", R"({"Generic": {"GameName": "lifepath"}})"));
    LocalisationManager manager = Manager();
    manager.SetLanguage("en");
    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_EQ(manager.GetString("Shop.Title"), LocalisationManager::FALLBACK_TEXT);
        manager.GetString("Shop.Buy");
        manager.GetString("Generic.GameName");
    }
    // The quotes belong to the fragment, so the key has to appear whole. Each of the two missing
    // keys was looked up 100 times and gives one line.
    EXPECT_EQ(LinesAbout(Engine::LogLevel::Warning, "\"Shop.Title\""), 1u);
    EXPECT_EQ(LinesAbout(Engine::LogLevel::Warning, "\"Shop.Buy\""), 1u);
    // Two lines in all means that the key that exists, looked up just as often, logs nothing.
    EXPECT_EQ(m_log.Lines().size(), 2u);
}

TEST_F(LocalisationManagerTest, ASecondReadReplacesTheLanguageOnlyWithAHigherVersion) {
    Ship("en", File("en", R"({"Which": "first"})", 2));
    LocalisationManager manager = Manager();
    manager.SetLanguage("en");
    Ship("en", File("en", R"({"Which": "same version"})", 2));
    // False means that the file was read but not taken over. Version 2 does not replace version 2,
    // nor does 1; only the 3 further down does.
    EXPECT_FALSE(manager.ReadLanguageFile("en"));
    Ship("en", File("en", R"({"Which": "older"})", 1));
    EXPECT_FALSE(manager.ReadLanguageFile("en"));
    EXPECT_EQ(manager.GetString("Which"), "first");
    Ship("en", File("en", R"({"Which": "newer"})", 3));
    EXPECT_TRUE(manager.ReadLanguageFile("en"));
    EXPECT_EQ(manager.GetString("Which"), "newer");
    EXPECT_EQ(manager.GetCurrentVersion(), 3);
    // Choosing it again keeps what is loaded when the file on disk is not newer.
    Ship("en", File("en", R"({"Which": "stale"})", 1));
    // Version 1 is below the loaded 3, so the loaded texts stay although the language is set anew.
    manager.SetLanguage("en");
    EXPECT_EQ(manager.GetString("Which"), "newer");
}

// Every way a file can be unusable: the file is refused whole, named once in the log,
// and the device's language falls back to English.
TEST_F(LocalisationManagerTest, AnUnusableFileIsLoggedOnceWithItsNameAndEnglishIsUsed) {
    Ship("en", File("en", R"({"Which": "en"})"));
    struct Case {
        const char* what;
        std::string file;
        const char* reason;
    };
    // Builds 20 groups inside one another around a single text. Apart from the depth the file is
    // well formed, so the depth is what must be refused.
    std::string nested = R"({"locale": "de", "text": )";
    for (int i = 0; i < 20; ++i) nested += R"({"g": )";
    nested += R"("x")";
    for (int i = 0; i < 20; ++i) nested += "}";
    nested += "}";
    // Each reason is a piece of the expected log line and tells the faults apart. 99999999999 does
    // not fit in 32 bits, whose signed maximum is 2147483647. In the UTF-8 row, C3 opens a
    // two-byte character, but 28 is not a valid second byte. Faults inside the texts are named by
    // their dotted key, such as "A.B".
    const Case cases[] = {
        {"not JSON", "{\"locale\": \"de\", \"text\": {", "not in JSON format"},
        {"empty", "", "not in JSON format"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"no text", R"({"locale": "de", "version": 1})", "no \"text\""},
        {"text not an object", R"({"locale": "de", "text": ["a"]})", "\"text\" is not an object"},
        {"no locale", R"({"version": 1, "text": {}})", "no \"locale\""},
        {"locale a number", R"({"locale": 7, "text": {}})", "\"locale\" is not"},
        {"locale empty", R"({"locale": "", "text": {}})", "\"locale\" is not"},
        {"version a float", R"({"locale": "de", "version": 1.5, "text": {}})", "\"version\" is not"},
        {"version beyond 32 bits", R"({"locale": "de", "version": 99999999999, "text": {}})", "\"version\" is not"},
        {"a number as a text", File("de", R"({"A": {"B": 3}})"), "\"A.B\" is neither"},
        {"null as a text", File("de", R"({"A": null})"), "\"A\" is neither"},
        {"an array entry not a text", File("de", R"({"A": ["x", 1]})"), "\"A\" holds an entry"},
        {"a dot in a member name", File("de", R"({"A.B": "x"})"), "holds a \".\""},
        {"an empty member name", File("de", R"({"": "x"})"), "is empty"},
        {"invalid UTF-8", File("de", "{\"A\": \"\xC3\x28\"}"), "not valid UTF-8"},
        {"nested too deep", nested, "nested deeper"},
    };
    for (const Case& c : cases) {
        // The capture runs for the whole test, so it is emptied to make the counts below belong to
        // one row.
        m_log.Clear();
        Ship("de", c.file);
        LocalisationManager manager = Manager();
        manager.SetLanguage("de_DE");
        // Asks for the same bad file twice: "de_DE" has already fallen back to it as its language
        // part. The single error expected below shows that the second request does not report it
        // again.
        manager.SetLanguage("de");
        EXPECT_EQ(manager.CurrentLanguageID(), "en") << c.what;
        EXPECT_EQ(manager.GetString("Which"), "en") << c.what;
        EXPECT_FALSE(manager.DoLanguageExist("de")) << c.what;
        EXPECT_EQ(m_log.Count(Engine::LogLevel::Error), 1u) << c.what;
        EXPECT_EQ(LinesAbout(Engine::LogLevel::Error, "Configs/Localisation/Localisation_de.txt"), 1u) << c.what;
        EXPECT_EQ(LinesAbout(Engine::LogLevel::Error, c.reason), 1u) << c.what;
    }
}

TEST_F(LocalisationManagerTest, AByteOrderMarkAndCrlfLineEndsAreRead) {
    // EF BB BF is the UTF-8 byte order mark. The doubled backslash before the n puts a JSON escape
    // in the file, which must come out as a line break in the text, whereas the \r\n pairs are
    // plain white space between the members.
    Ship("de", "\xEF\xBB\xBF{\"locale\": \"de\",\r\n \"text\": {\"Gruss\": \"Grüß dich\\nund tschüs\"}}\r\n");
    LocalisationManager manager = Manager();
    manager.SetLanguage("de");
    EXPECT_EQ(manager.CurrentLanguageID(), "de");
    EXPECT_EQ(manager.GetString("Gruss"), "Grüß dich\nund tschüs");
    EXPECT_EQ(manager.GetCurrentVersion(), 0) << "a file without a version";
}

TEST_F(LocalisationManagerTest, AFileIsRegisteredUnderTheLocaleItDeclares) {
    Ship("de", File("fr", R"({"Which": "fr"})"));
    LocalisationManager manager = Manager();
    // Read for "de", the file counts as read, but no language is loaded under "de": the
    // current language stays what it was (none yet).
    manager.SetLanguage("de");
    // English is not shipped yet, so there is no fallback to load either and the pointer stays
    // null.
    EXPECT_EQ(manager.CurrentLanguage(), nullptr);
    EXPECT_TRUE(manager.DoLanguageExist("fr"));
    EXPECT_FALSE(manager.DoLanguageExist("de"));
    EXPECT_EQ(LinesAbout(Engine::LogLevel::Warning, "declares the locale \"fr\""), 1u);
    // No file is shipped for "fr". The language is there because the read for "de" registered it
    // under the locale it declares.
    manager.SetLanguage("fr");
    EXPECT_EQ(manager.GetString("Which"), "fr");
    // With English shipped, "de" (already registered under "fr", not newer) falls back.
    Ship("en", File("en", R"({"Which": "en"})"));
    manager.SetLanguage("de");
    EXPECT_EQ(manager.GetString("Which"), "en");
}

TEST_F(LocalisationManagerTest, ArraysAnswerTheirEntriesAndTheFallbackOutsideThem) {
    Ship("en", File("en", R"({"Tips": {"Loading": ["one", "two", "three"], "None": []}})"));
    LocalisationManager manager = Manager();
    manager.SetLanguage("en");
    EXPECT_EQ(manager.GetArrayCount("Tips.Loading"), 3);
    // The entries keep the order of the file, which the index in the next check relies on.
    EXPECT_EQ(manager.GetArray("Tips.Loading"), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(manager.GetArrayEntry("Tips.Loading", 1), "two");
    EXPECT_EQ(manager.GetArrayCount("Tips.None"), 0);
    EXPECT_EQ(manager.GetArrayCount("Tips.Missing"), 0);
    EXPECT_TRUE(manager.GetArray("Tips.Missing").empty());
    EXPECT_EQ(manager.GetArrayEntry("Tips.Missing", 0), LocalisationManager::FALLBACK_TEXT);
    // The valid indexes are 0 to 2, so 3 and -1 test the first value outside on each side.
    EXPECT_EQ(manager.GetArrayEntry("Tips.Loading", 3), LocalisationManager::FALLBACK_TEXT);
    EXPECT_EQ(manager.GetArrayEntry("Tips.Loading", -1), LocalisationManager::FALLBACK_TEXT);
    EXPECT_EQ(manager.GetArrayRandomEntry("Tips.None"), LocalisationManager::FALLBACK_TEXT);
    std::set<std::string> drawn;
    // With even draws, the chance of one of the three entries missing after 300 tries is (2/3) to
    // the power of 300, which is practically nil. The set also shows that nothing but the entries,
    // such as the fallback text, is ever drawn.
    for (int i = 0; i < 300; ++i) drawn.insert(manager.GetArrayRandomEntry("Tips.Loading"));
    EXPECT_EQ(drawn, (std::set<std::string>{"one", "two", "three"}));
}

TEST_F(LocalisationManagerTest, WithoutAnyLanguageEveryLookUpAnswersTheFallback) {
    LocalisationManager manager = Manager();
    manager.SetLanguage("de");
    // The id names English although nothing could be loaded, so the id alone does not tell that
    // texts are available.
    EXPECT_EQ(manager.CurrentLanguageID(), "en");
    EXPECT_EQ(manager.GetString("Generic.GameName"), LocalisationManager::FALLBACK_TEXT);
    EXPECT_EQ(manager.GetCurrentVersion(), 0);
    EXPECT_EQ(m_log.Count(Engine::LogLevel::Error), 0u) << "a missing file is a fallback, not a fault";
}

TEST_F(LocalisationManagerTest, ASavedLanguageIsReadBackFromItsFile) {
    TestSupport::TempDir folder;
    const std::string text = File("it", R"({"Generic": {"GameName": "lifepath", "Ciao": "Città"}})");
    // An ASSERT, as the rest of the test reads the file written here. SaveLanguageToFile builds
    // the folders and the file name below the given folder from the id.
    ASSERT_TRUE(LocalisationManager::SaveLanguageToFile(text, "it", folder.Path()));
    LocalisationManager manager([&](std::string_view path) -> std::optional<std::string> {
        // The manager asks for a path without an extension, so ".txt" is added here. Binary mode
        // passes the bytes on unchanged.
        std::ifstream in(folder.Path() / (std::string(path) + ".txt"), std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    });
    manager.SetLanguage("it");
    EXPECT_EQ(manager.GetString("Generic.Ciao"), "Città");
    // The text passes through a file ending in .tmp, which must be gone once the save has
    // succeeded.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Configs/Localisation/Localisation_it.txt.tmp"));
    // An id that is not a plain name writes nothing anywhere.
    EXPECT_FALSE(LocalisationManager::SaveLanguageToFile(text, "../../it", folder.Path()));
    // Looks next to the folder, where the file would land if the dots in the id were followed.
    EXPECT_FALSE(std::filesystem::exists(folder.Path().parent_path() / "Localisation_.._.._it.txt"));
    // The one error belongs to the refused id; saving and reading Italian logged none.
    EXPECT_EQ(m_log.Count(Engine::LogLevel::Error), 1u);
}

}  // namespace
