/*
 * Resolves a key to a displayable text through a chain of fallbacks. Get asks the localisation
 * service, then loads the packaged table and lets FromTable choose by device language. Format adds
 * Fill on top to put values into the result. Results are returned as copies, so they do not depend
 * on the table staying loaded.
 */
#include "services/texts/ServiceTexts.h"

#include <algorithm>
#include <cctype>

#include "core/registry/Zemble.h"
#include "core/registry/Zezarude.h"
#include "engine/content/Resources.h"
#include "engine/platform/Device.h"
#include "engine/world/Platform.h"
#include "engine/world/World.h"

namespace ZBServices {
namespace {

std::string DeviceLanguage() {
    const Engine::World* world = Engine::World::Active();
    const Engine::Platform* platform = world ? world->Platform() : nullptr;
    std::string language = platform && platform->device ? platform->device->LanguageCode() : std::string();
    // Lower case is needed because In compares exactly: "DE" becomes "de". The unsigned char
    // parameter keeps tolower defined for bytes above 127.
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return language;
}

}  // namespace

const std::string& ServiceTextEntry::In(std::string_view language) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    if (language == "en") return en;
    if (language == "de") return de;
    if (language == "es") return es;
    if (language == "fr") return fr;
    return kNone;
}

// With duplicate keys the first entry wins. The pointer leads into the entries vector, so it is
// valid only while the table lives and the vector is not changed.
const ServiceTextEntry* ServiceTextTable::Find(std::string_view key) const {
    const auto entry =
        std::find_if(entries.begin(), entries.end(), [key](const ServiceTextEntry& e) { return e.key == key; });
    return entry == entries.end() ? nullptr : &*entry;
}

std::string ServiceTexts::FromTable(const ServiceTextTable* table, std::string_view key, std::string_view language) {
    const ServiceTextEntry* entry = table ? table->Find(key) : nullptr;
    if (!entry) return std::string(key);
    // For a device set to "it", In gives an empty text and the English one is used; if that is
    // empty too, the key itself is returned.
    if (const std::string& text = entry->In(language); !text.empty()) return text;
    if (!entry->en.empty()) return entry->en;
    return std::string(key);
}

std::string ServiceTexts::Get(std::string_view key) {
    if (key.empty()) return {};
    const ZBCore::LocalisationAccess* localisation = ZBCore::Zezarude::Localisation();
    if (localisation && localisation->HasService()) {
        std::string text = ZBCore::Zemble::GetLocalisedText(std::string(key));
        // An empty answer or the not-found marker counts as no answer and falls through to the
        // table.
        if (!text.empty() && text != KEY_NOT_FOUND) return text;
    }
    const std::shared_ptr<ServiceTextTable> table = Engine::Resources::Load<ServiceTextTable>(TABLE_PATH);
    return FromTable(table.get(), key, DeviceLanguage());
}

std::string ServiceTexts::Format(std::string_view key, const std::vector<std::string>& values) {
    return Fill(Get(key), values);
}

std::string ServiceTexts::Fill(std::string format, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string marker = "{" + std::to_string(i) + "}";
        // The search resumes behind the inserted value. In "Hi {0}" with "Ann" the marker at 3 is
        // replaced and the search goes on at 6; starting over from 0 would never end for a value
        // that contains its own marker.
        for (std::size_t at = format.find(marker); at != std::string::npos;
             at = format.find(marker, at + values[i].size())) {
            format.replace(at, marker.size(), values[i]);
        }
    }
    return format;
}

}  // namespace ZBServices
