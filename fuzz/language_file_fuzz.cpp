// Language file bytes -> one language, as the localisation reads
// Configs/Localisation/Localisation_<id>.txt. A file that is read answers each of its
// own keys with a well-formed text; any file leaves the manager answering look-ups
// (with the fallback when it was refused), never crashing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/localisation/LocalisationManager.h"
#include "core/localisation/LocalisedLanguage.h"
#include "engine/text/Utf8.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::SilenceLog();
    const std::string_view text = FuzzSupport::AsText(data, size);
    std::string error;
    const std::optional<ZBLocalisation::LocalisedLanguage> language =
        ZBLocalisation::LocalisedLanguage::FromFileText(text, &error);
    if (language) {
        FuzzSupport::Expect(!language->m_id.empty(), "a language was read without a locale");
        for (const std::string& key : language->AllTextKeys()) {
            const std::string* found = language->FindString(key);
            FuzzSupport::Expect(found != nullptr, "a key of the file does not find its text", key);
            FuzzSupport::Expect(Engine::Utf8::IsWellFormed(*found), "a text was read that is not UTF-8", key);
        }
    } else {
        FuzzSupport::Expect(!error.empty(), "a file was refused without a reason");
    }

    ZBLocalisation::LocalisationManager manager(
        [text](std::string_view) -> std::optional<std::string> { return std::string(text); });
    manager.SetLanguage("xx_YY");
    const std::string& missing = manager.GetString("Generic.GameName.Nowhere");
    FuzzSupport::Expect(missing == ZBLocalisation::LocalisationManager::FALLBACK_TEXT,
                        "a key below a text answered something", missing);
    if (language) {
        for (const std::string& key : language->AllTextKeys()) manager.GetString(key);
    }
    return 0;
}
