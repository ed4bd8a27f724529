#pragma once
// Loads language files and answers texts by dotted key ("Generic.GameName") in the
// current language.
//
// Files are text resources "Configs/Localisation/Localisation_<id>" (".txt"). Choosing
// a language tries the id, then its part before the first "_" ("pt_BR" -> "pt"), then
// DEFAULT_LANGUAGE_ID. A file that cannot be used is logged once with its name and
// counts as missing, so the fallback applies. A missing key answers FALLBACK_TEXT and
// is logged once per key: texts are looked up every frame by some screens, and one
// line per frame would drown the log.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/localisation/LocalisedLanguage.h"
#include "engine/platform/Random.h"

namespace ZBLocalisation {

class LocalisationManager {
public:
    static constexpr std::string_view FALLBACK_TEXT = "-KEY NOT FOUND-";
    static constexpr std::string_view DEFAULT_LANGUAGE_ID = "en";
    static constexpr std::string_view BASEFILENAME = "Localisation_";
    static constexpr std::string_view FILEEXTENSION = ".txt";
    static constexpr std::string_view FILEFOLDER = "Configs/Localisation";
    // Keys reported missing are remembered up to this many; later ones are not logged.
    static constexpr std::size_t MAX_REPORTED_MISSING_KEYS = 1024;

    // Reads a text resource by its path below the resources folder; nullopt: none.
    using TextSource = std::function<std::optional<std::string>(std::string_view resourcePath)>;

    // Without a source, files come from the active world's content (Engine::Resources).
    explicit LocalisationManager(TextSource source = {}, Engine::Random* random = nullptr);

    void SetLanguage(const std::string& languageID);
    void SetCurrentLanguage(const std::string& languageID) { SetLanguage(languageID); }
    // Reads and registers one file; false when it is missing, unusable, or not newer
    // than the language already registered under its declared id.
    bool ReadLanguageFile(const std::string& languageId);
    bool DoLanguageExist(const std::string& languageID) const;

    // A reference to the stored text (valid while the language stays loaded), or to
    // FALLBACK_TEXT.
    const std::string& GetString(std::string_view key);
    // Whether the current language holds a text at the dotted key.
    bool ContainsKey(std::string_view key) const;
    // Whether the current language has a top-level member or array of that name.
    bool ContainsTopLevel(std::string_view name) const;
    int GetArrayCount(std::string_view key) const;
    std::vector<std::string> GetArray(std::string_view key) const;
    const std::string& GetArrayEntry(std::string_view key, int index);
    const std::string& GetArrayRandomEntry(std::string_view key);
    int GetCurrentVersion() const;

    // Tooling: writes a language text as the file for `languageID` below `resourcesRoot`
    // (temp file and rename, so a reader never sees half a file). False, logged, when
    // the id is not a plain name or the write fails.
    static bool SaveLanguageToFile(const std::string& language, const std::string& languageID,
                                   const std::filesystem::path& resourcesRoot);

    // The resource path of a language's file: "Configs/Localisation/Localisation_<id>".
    static std::string ResourcePathOf(std::string_view languageID);
    // Whether an id can name a file: letters, digits, "_" and "-" only, not empty.
    static bool IsPlainLanguageID(std::string_view languageID);

    // FALLBACK_TEXT as a stored text, for answers by reference.
    static const std::string& FallbackText();

    const std::string& CurrentLanguageID() const { return m_currentLanguageID; }
    const LocalisedLanguage* CurrentLanguage() const { return m_currentLanguage; }
    const LocalisedLanguage* Language(std::string_view languageID) const;

private:
    bool TakeIfAvailable(const std::string& languageID);
    void ReportMissing(std::string_view key, std::string_view what);

    TextSource m_source;
    Engine::Random* m_random = nullptr;  // the caller's source; else m_ownRandom
    Engine::Random m_ownRandom;
    std::map<std::string, LocalisedLanguage, std::less<>> m_languages;
    std::string m_currentLanguageID = std::string(DEFAULT_LANGUAGE_ID);
    const LocalisedLanguage* m_currentLanguage = nullptr;
    std::set<std::string, std::less<>> m_reportedMissing;
    std::set<std::string, std::less<>> m_reportedFiles;
};

}  // namespace ZBLocalisation
