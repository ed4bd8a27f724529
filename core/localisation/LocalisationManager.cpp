/*
 * Keeps the loaded languages in a map by declared id and answers look-ups through one pointer to
 * the current entry. SetLanguage tries ids in order; a try asks the text source for a file, has
 * LocalisedLanguage parse it and registers the result if its id is new or its version higher.
 * Until a language has been loaded and chosen, look-ups answer the fallback text, zero, false or
 * an empty array. Look-ups that return a reference also record missing keys, so they are not
 * const.
 */
#include "core/localisation/LocalisationManager.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/content/Resources.h"
#include "engine/log/Log.h"
#include "engine/log/Quoted.h"

namespace ZBLocalisation {
namespace {
constexpr std::string_view kTag = "Localisation";
}  // namespace

LocalisationManager::LocalisationManager(TextSource source, Engine::Random* random)
    : m_source(std::move(source)), m_random(random) {
    if (!m_source) m_source = [](std::string_view path) { return Engine::Resources::LoadText(path); };
}

const std::string& LocalisationManager::FallbackText() {
    static const std::string kFallback(FALLBACK_TEXT);
    return kFallback;
}

std::string LocalisationManager::ResourcePathOf(std::string_view languageID) {
    std::string path(FILEFOLDER);
    path += '/';
    path += BASEFILENAME;
    path += languageID;
    return path;
}

// The id becomes part of a file name, so separators and dots are refused: "../en" fails at its
// first character. The limit is 64 characters, and the explicit ranges keep the result independent
// of the C locale.
bool LocalisationManager::IsPlainLanguageID(std::string_view languageID) {
    if (languageID.empty() || languageID.size() > 64) return false;
    for (const char c : languageID) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

void LocalisationManager::SetLanguage(const std::string& languageID) {
    m_currentLanguageID.clear();
    std::string taken;
    if (TakeIfAvailable(languageID)) {
        taken = languageID;
    } else if (const std::size_t cut = languageID.find('_'); cut != std::string::npos && cut > 0) {
        // cut is above 0 here, so "_BR" does not lead to a try with an empty id; "zh_Hant_TW" is
        // cut at its first "_" to "zh".
        const std::string shorter = languageID.substr(0, cut);
        if (TakeIfAvailable(shorter)) taken = shorter;
    }
    if (taken.empty()) {
        taken = std::string(DEFAULT_LANGUAGE_ID);
        if (!DoLanguageExist(taken)) ReadLanguageFile(taken);
        if (languageID != taken) {
            Engine::Log::Info(
                kTag, "no usable language file for " + Engine::Quoted(languageID) + "; using \"" + taken + "\"");
        }
    }
    m_currentLanguageID = taken;
    if (const auto found = m_languages.find(taken); found != m_languages.end()) {
        // std::map keeps its nodes in place, so this pointer outlives later insertions, and a
        // newer version assigned in ReadLanguageFile shows through it. When nothing is found, an
        // earlier language stays current.
        m_currentLanguage = &found->second;
    } else if (!m_currentLanguage) {
        Engine::Log::Warning(kTag, "no language could be loaded (not even \"" + taken + "\"); every text reads " +
                                       std::string(FALLBACK_TEXT));
    }
}

// Reads first and tests second: a file of equal version makes ReadLanguageFile answer false, yet
// the registered language is still usable. Stopping at an existing entry would keep a newer file
// from being picked up.
bool LocalisationManager::TakeIfAvailable(const std::string& languageID) {
    const bool read = ReadLanguageFile(languageID);
    return read || DoLanguageExist(languageID);
}

bool LocalisationManager::ReadLanguageFile(const std::string& languageId) {
    if (!IsPlainLanguageID(languageId)) return false;
    const std::string path = ResourcePathOf(languageId);
    const std::optional<std::string> text = m_source(path);
    if (!text) return false;

    std::string error;
    std::optional<LocalisedLanguage> language = LocalisedLanguage::FromFileText(*text, &error);
    const std::string file = "resources/" + path + std::string(FILEEXTENSION);
    if (!language) {
        // insert answers true only for a path not yet in the set, so a bad file asked for again
        // stays quiet but is still refused.
        if (m_reportedFiles.insert(path).second) {
            Engine::Log::Error(kTag, file + ": " + error + "; the file is not used");
        }
        return false;
    }
    if (language->m_id != languageId && m_reportedFiles.insert(path).second) {
        Engine::Log::Warning(
            kTag, file + " declares the locale " + Engine::Quoted(language->m_id) + " and is registered under it");
    }
    const auto existing = m_languages.find(language->m_id);
    if (existing != m_languages.end()) {
        // With version 3 registered, a file of version 3 or 2 changes nothing and only 4 or more
        // replaces it.
        if (existing->second.m_version >= language->m_version) return false;
        // Assigning into the entry keeps its address, which m_currentLanguage may hold; the old
        // strings and arrays go, and references to them with it.
        existing->second = std::move(*language);
        return true;
    }
    std::string id = language->m_id;
    m_languages.emplace(std::move(id), std::move(*language));
    return true;
}

bool LocalisationManager::DoLanguageExist(const std::string& languageID) const {
    return m_languages.find(languageID) != m_languages.end();
}

const LocalisedLanguage* LocalisationManager::Language(std::string_view languageID) const {
    const auto found = m_languages.find(languageID);
    return found == m_languages.end() ? nullptr : &found->second;
}

void LocalisationManager::ReportMissing(std::string_view key, std::string_view what) {
    // Tested before the insert, so the set stops at MAX_REPORTED_MISSING_KEYS. It is shared by
    // texts and arrays and kept across language changes, so a key logged once stays quiet in the
    // next language too.
    if (m_reportedMissing.size() >= MAX_REPORTED_MISSING_KEYS) return;
    if (!m_reportedMissing.emplace(key).second) return;
    Engine::Log::Warning(kTag, std::string(what) + " " + Engine::Quoted(key) + " is missing from the language " +
                                   Engine::Quoted(m_currentLanguage ? m_currentLanguage->m_id : std::string()) +
                                   "; showing " + std::string(FALLBACK_TEXT));
}

const std::string& LocalisationManager::GetString(std::string_view key) {
    if (m_currentLanguage) {
        if (const std::string* text = m_currentLanguage->FindString(key)) return *text;
    }
    ReportMissing(key, "the text");
    return FallbackText();
}

bool LocalisationManager::ContainsKey(std::string_view key) const {
    return m_currentLanguage && m_currentLanguage->FindString(key) != nullptr;
}

bool LocalisationManager::ContainsTopLevel(std::string_view name) const {
    return m_currentLanguage && m_currentLanguage->HasTopLevelMember(name);
}

int LocalisationManager::GetArrayCount(std::string_view key) const {
    const std::vector<std::string>* array = m_currentLanguage ? m_currentLanguage->FindArray(key) : nullptr;
    return array ? static_cast<int>(array->size()) : 0;
}

std::vector<std::string> LocalisationManager::GetArray(std::string_view key) const {
    const std::vector<std::string>* array = m_currentLanguage ? m_currentLanguage->FindArray(key) : nullptr;
    return array ? *array : std::vector<std::string>{};
}

const std::string& LocalisationManager::GetArrayEntry(std::string_view key, int index) {
    const std::vector<std::string>* array = m_currentLanguage ? m_currentLanguage->FindArray(key) : nullptr;
    if (!array) {
        ReportMissing(key, "the array");
        return FallbackText();
    }
    // Negative values are refused before the cast to an unsigned type; with 3 entries, 0 to 2
    // pass. Unlike a missing key, a bad index is logged on each call.
    if (index < 0 || static_cast<std::size_t>(index) >= array->size()) {
        Engine::Log::Error(kTag, "entry " + std::to_string(index) + " of the array " + Engine::Quoted(key) +
                                     " is outside its " + std::to_string(array->size()) + " entries");
        return FallbackText();
    }
    return (*array)[static_cast<std::size_t>(index)];
}

const std::string& LocalisationManager::GetArrayRandomEntry(std::string_view key) {
    const std::vector<std::string>* array = m_currentLanguage ? m_currentLanguage->FindArray(key) : nullptr;
    if (!array || array->empty()) {
        ReportMissing(key, "the array");
        return FallbackText();
    }
    Engine::Random& random = m_random ? *m_random : m_ownRandom;
    // The result is used without a further check, so Range has to leave out its upper bound: with
    // 3 entries an index of 3 would be past the end.
    const int index = random.Range(0, static_cast<int>(array->size()));
    return (*array)[static_cast<std::size_t>(index)];
}

int LocalisationManager::GetCurrentVersion() const {
    return m_currentLanguage ? m_currentLanguage->m_version : 0;
}

bool LocalisationManager::SaveLanguageToFile(const std::string& language, const std::string& languageID,
                                             const std::filesystem::path& resourcesRoot) {
    if (!IsPlainLanguageID(languageID)) {
        Engine::Log::Error(kTag, "cannot save the language " + Engine::Quoted(languageID) + ": not a plain id");
        return false;
    }
    std::error_code error;
    const std::filesystem::path folder = resourcesRoot / std::string(FILEFOLDER);
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / (std::string(BASEFILENAME) + languageID + std::string(FILEEXTENSION));
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // Binary mode keeps line ends as given. The inner scope closes the stream before the
        // rename, which Windows can refuse for an open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << language;
        // Pushes buffered bytes out so that a full disk shows in the test of the stream.
        out.flush();
        if (!out) {
            Engine::Log::Error(kTag, "cannot write " + temporary.string());
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        Engine::Log::Error(kTag, "cannot replace " + file.string() + ": " + error.message());
        // remove overwrites error, so the message is logged first.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace ZBLocalisation
