/*
 * Turns the locale the platform layer reports into a language file id and passes the region
 * through as it is. Both getters read the platform afresh on each call, and a world without a
 * platform or device gives an empty string.
 */
#include "core/device/DeviceSettingsManager.h"

#include "engine/platform/Device.h"
#include "engine/world/Platform.h"
#include "engine/world/World.h"

namespace ZBCore {

std::string DeviceSettingsManager::LanguageCodeFromLocale(std::string_view locale) {
    if (locale.find("zh") != std::string_view::npos) {
        return locale.find("Hant") != std::string_view::npos ? "zh_Hant" : "zh_Hans";
    }
    const std::size_t first = locale.find('-');
    if (first == std::string_view::npos) return std::string(locale);
    const std::size_t second = locale.find('-', first + 1);
    std::string code(locale.substr(0, first));
    code += '_';
    // Keeps just the part between the hyphens: "sr-Latn-RS" has them at 2 and 7, so 7 - 2 - 1 = 4
    // characters from 3 give "sr_Latn". With one hyphen the whole rest is taken.
    code += locale.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
    return code;
}

std::string DeviceSettingsManager::GetLanguageCode() const {
    const Engine::Platform* platform = GetWorld().Platform();
    if (!platform || !platform->device) return {};
    return LanguageCodeFromLocale(platform->device->Locale());
}

std::string DeviceSettingsManager::GetRegion() const {
    const Engine::Platform* platform = GetWorld().Platform();
    return platform && platform->device ? platform->device->Region() : std::string();
}

}  // namespace ZBCore
