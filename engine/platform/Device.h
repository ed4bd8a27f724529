#pragma once
// Facts about the device the game runs on: its unique identifier, the application's
// package identifier, the user's language and region, and the system memory.
// A plain value: Detect reads them once from the machine, tests build their own.

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

struct DeviceFacts {
    // "n/a" when the platform has none.
    std::string uniqueIdentifier = "n/a";
    std::string packageIdentifier = "com.ridudaduduroz.lifepath";
    // ISO language code ("en") and region ("GB"); empty when the locale names none.
    std::string languageCode;
    std::string region;
    int systemMemoryMB = 0;
};

// Where Device::Detect looks; tests point these elsewhere.
struct DeviceSources {
    std::filesystem::path machineIdFile = "/etc/machine-id";
    std::string packageIdentifier = "com.ridudaduduroz.lifepath";
    // A locale chosen by the user ("de", "pt_BR", "zh_Hant"); when set and not empty it
    // wins over the environment.
    std::string locale;
};

class Device {
public:
    static constexpr std::string_view NOT_AVAILABLE = "n/a";
    static constexpr std::string_view DEFAULT_PACKAGE_IDENTIFIER = "com.ridudaduduroz.lifepath";

    // The identifier is the trimmed machine id; the locale is sources.locale, else
    // LC_ALL, then LC_MESSAGES, then LANG (the first one set and not empty).
    static Device Detect(const DeviceSources& sources = {});

    explicit Device(DeviceFacts facts) : m_facts(std::move(facts)) {}

    const std::string& UniqueIdentifier() const { return m_facts.uniqueIdentifier; }
    bool HasUniqueIdentifier() const { return m_facts.uniqueIdentifier != NOT_AVAILABLE; }
    const std::string& PackageIdentifier() const { return m_facts.packageIdentifier; }
    const std::string& LanguageCode() const { return m_facts.languageCode; }
    const std::string& Region() const { return m_facts.region; }
    // The locale as language, hyphen, region ("en-GB"); just the language without a
    // region; empty when unknown.
    std::string Locale() const;
    int SystemMemoryMB() const { return m_facts.systemMemoryMB; }
    const DeviceFacts& Facts() const { return m_facts; }

    // Splits a POSIX locale name ("pt_BR.UTF-8@euro") into language and region.
    // "C", "POSIX" and empty names have neither.
    static void ParseLocale(std::string_view posixLocale, std::string& languageCode, std::string& region);

private:
    DeviceFacts m_facts;
};

}  // namespace Engine
