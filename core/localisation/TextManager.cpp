/*
 * Answers text look-ups by handing the key to an owned LocalisationManager. Initialise creates
 * that manager and then sets its language; until it has run, look-ups return the fallback text or
 * an empty answer. The look-ups that return one text test the debug switch first, while Count,
 * GetAll and Contains answer from the real data even when it is set.
 */
#include "core/localisation/TextManager.h"

#include "core/registry/Zezarude.h"

namespace ZBLocalisation {

TextManager::TextManager() = default;
TextManager::~TextManager() = default;

const std::string& TextManager::DebugText() {
    // Look-ups return references, so the constant view is copied once into a static string that
    // lives until the program ends.
    static const std::string kDebugText(DEBUG_MISSING_STRING_TEXT);
    return kDebugText;
}

void TextManager::Initialise(LocalisationManager::TextSource source, Engine::Random* random) {
    m_localisationManager = std::make_unique<LocalisationManager>(std::move(source), random);
    InitializeInGame();
}

void TextManager::InitializeInGame() {
    // Needs the manager that Initialise creates. While the core group is unfilled, the language is
    // set from an empty code instead of the device's.
    const ZBCore::CoreAccess* core = ZBCore::Zezarude::Core();
    m_localisationManager->SetLanguage(core ? core->DeviceGetLanguageCode() : std::string());
}

const std::string& TextManager::Get(std::string_view key) {
    // Tested before the manager, so the debug text shows even when Initialise has not run.
    if (DEBUG_TEST_MISSING_STRINGS) return DebugText();
    return m_localisationManager ? m_localisationManager->GetString(key) : LocalisationManager::FallbackText();
}

const std::string& TextManager::Get(std::string_view key, int index) {
    if (DEBUG_TEST_MISSING_STRINGS) return DebugText();
    return m_localisationManager ? m_localisationManager->GetArrayEntry(key, index)
                                 : LocalisationManager::FallbackText();
}

const std::string& TextManager::GetRandom(std::string_view arrayKey) {
    if (DEBUG_TEST_MISSING_STRINGS) return DebugText();
    return m_localisationManager ? m_localisationManager->GetArrayRandomEntry(arrayKey)
                                 : LocalisationManager::FallbackText();
}

int TextManager::Count(std::string_view key) const {
    return m_localisationManager ? m_localisationManager->GetArrayCount(key) : 0;
}

std::vector<std::string> TextManager::GetAll(std::string_view key) const {
    return m_localisationManager ? m_localisationManager->GetArray(key) : std::vector<std::string>{};
}

bool TextManager::Contains(std::string_view key) const {
    return m_localisationManager && m_localisationManager->ContainsTopLevel(key);
}

}  // namespace ZBLocalisation
