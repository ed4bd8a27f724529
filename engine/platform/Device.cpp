/*
 * Gathers the machine id, the user's locale and the physical memory into one DeviceFacts value.
 * Detect asks one helper for each of them, and a source that cannot be read leaves a neutral value
 * ("n/a", empty or 0) instead of an error. When the user has chosen a locale, parsing runs twice:
 * first on the environment's locale, then on the chosen one laid over it.
 */
#include "engine/platform/Device.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace Engine {
namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::string ReadMachineId(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::string(Device::NOT_AVAILABLE);
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string_view id = Trim(content);
    return id.empty() ? std::string(Device::NOT_AVAILABLE) : std::string(id);
}

std::string_view LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The view points into the environment's own storage, so it must be used before the
        // environment changes; Detect parses it at once.
        if (value && *value) return value;
    }
    return {};
}

int ReadSystemMemoryMB() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying: 4194304 pages of 4096 bytes give 16384 MB.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024LL * 1024));
}

}  // namespace

void Device::ParseLocale(std::string_view posixLocale, std::string& languageCode, std::string& region) {
    languageCode.clear();
    region.clear();
    // The encoding and modifier go first, so "C.UTF-8" is reduced to "C" and then counts as no
    // locale.
    std::string_view name = posixLocale.substr(0, posixLocale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return;
    const std::size_t separator = name.find_first_of("_-");
    languageCode = std::string(name.substr(0, separator));
    if (separator != std::string_view::npos) region = std::string(name.substr(separator + 1));
}

Device Device::Detect(const DeviceSources& sources) {
    DeviceFacts facts;
    facts.uniqueIdentifier = ReadMachineId(sources.machineIdFile);
    facts.packageIdentifier = sources.packageIdentifier;
    ParseLocale(LocaleFromEnvironment(), facts.languageCode, facts.region);
    if (!sources.locale.empty()) {
        // A chosen language moves the device's country only when it names one.
        std::string region;
        // ParseLocale clears the language before filling it, so the environment's language never
        // survives here. With en_GB in the environment and "de" chosen, Locale gives "de-GB".
        ParseLocale(sources.locale, facts.languageCode, region);
        if (!region.empty()) facts.region = std::move(region);
    }
    facts.systemMemoryMB = ReadSystemMemoryMB();
    return Device(std::move(facts));
}

std::string Device::Locale() const {
    if (m_facts.region.empty()) return m_facts.languageCode;
    return m_facts.languageCode + "-" + m_facts.region;
}

}  // namespace Engine
