#pragma once
// The texts of the consent and rating pop-ups by localisation key. The localisation
// service answers first; a key it does not know (or a run without it) takes the
// packaged table "Configs/ServiceTexts" in the device's language, then English, then
// the key itself, so a pop-up never shows an empty line.
//
// Content ("Configs/ServiceTexts"):
//   {"entries": [{"key": "GDPR.Title", "en": "...", "de": "...", "es": "...", "fr": "..."}]}

#include <string>
#include <string_view>
#include <vector>

namespace ZBServices {

struct ServiceTextEntry {
    std::string key;
    std::string en;
    std::string de;
    std::string es;
    std::string fr;

    // The text in `language` ("de"), empty when this entry has none.
    const std::string& In(std::string_view language) const;
};

class ServiceTextTable {
public:
    std::vector<ServiceTextEntry> entries;

    const ServiceTextEntry* Find(std::string_view key) const;
};

class ServiceTexts {
public:
    static constexpr std::string_view TABLE_PATH = "Configs/ServiceTexts";
    static constexpr std::string_view KEY_NOT_FOUND = "-KEY NOT FOUND-";

    // The text of `key` for this device.
    static std::string Get(std::string_view key);
    // The same with "{0}", "{1}" ... filled in.
    static std::string Format(std::string_view key, const std::vector<std::string>& values);
    // The table's text of `key` in `language`, else English, else the key.
    static std::string FromTable(const ServiceTextTable* table, std::string_view key, std::string_view language);
    // "{0}" ... replaced by values; other braces stay as they are.
    static std::string Fill(std::string format, const std::vector<std::string>& values);
};

}  // namespace ZBServices
