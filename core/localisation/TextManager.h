#pragma once
// The localisation service of the facade's localisation group: owns the
// LocalisationManager and picks the device's language once, at start-up.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/localisation/LocalisationManager.h"

namespace ZBLocalisation {

class TextManager {
public:
    // A test aid: while set, every look-up answers DEBUG_MISSING_STRING_TEXT, so a text
    // that still shows its words on screen was never localised.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the debug switch
    static inline bool DEBUG_TEST_MISSING_STRINGS = false;
    static constexpr std::string_view DEBUG_MISSING_STRING_TEXT = "_0_";
    static constexpr std::string_view ELLIPSIS = "...";

    TextManager();
    ~TextManager();
    TextManager(const TextManager&) = delete;
    TextManager& operator=(const TextManager&) = delete;

    // Creates the manager (reading files through `source`, by default the world's
    // content) and chooses the language the core reports for the device.
    void Initialise(LocalisationManager::TextSource source = {}, Engine::Random* random = nullptr);
    // Chooses the device's language: the core's DeviceGetLanguageCode.
    void InitializeInGame();

    const std::string& Get(std::string_view key);
    const std::string& Get(std::string_view key, int index);
    const std::string& GetRandom(std::string_view arrayKey);
    int Count(std::string_view key) const;
    std::vector<std::string> GetAll(std::string_view key) const;
    // Whether the current language has a top-level member (a group, text or array) `key`.
    bool Contains(std::string_view key) const;

    LocalisationManager* GetLocalisationManager() { return m_localisationManager.get(); }

private:
    static const std::string& DebugText();

    std::unique_ptr<LocalisationManager> m_localisationManager;
};

}  // namespace ZBLocalisation
