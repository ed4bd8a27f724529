#pragma once
// The device's settings the core reports: its language as a language file id and its
// region. Kept across scene loads; reads the facts the platform layer detected.

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace ZBCore {

class DeviceSettingsManager : public Engine::Component {
public:
    // The language id for a device locale of language, hyphen, region or script
    // ("en-GB" -> "en_GB", "de" -> "de"): a Chinese locale is "zh_Hant" when it names
    // the traditional script, else "zh_Hans"; empty for an empty locale.
    static std::string LanguageCodeFromLocale(std::string_view locale);

    // Empty when the platform reports no device or no locale.
    std::string GetLanguageCode() const;
    std::string GetRegion() const;
};

}  // namespace ZBCore
