#pragma once
// The platform services the app hands to its world: the data folder, the preference
// store, the device's facts, the HTTP client, the crash reporter and the settings
// given on the command line. The app owns them; the world carries a non-owning
// pointer (World::Platform), null in tests that need none of them. Any pointer
// may be null where a run does without that service.

#include <filesystem>
#include <map>
#include <string>

namespace Engine {

class CrashReporter;
class Device;
class HttpClient;
class PreferenceStore;

struct Platform {
    std::filesystem::path dataFolder;
    PreferenceStore* preferences = nullptr;
    const Device* device = nullptr;
    // Completions are delivered by the HttpPump system, once per frame.
    HttpClient* http = nullptr;
    CrashReporter* crashReporter = nullptr;
    // Settings the command line overrides, by name ("backend-url", say); the module
    // that owns a setting reads it.
    std::map<std::string, std::string, std::less<>> overrides;
};

}  // namespace Engine
