/*
 * Assembles the settings a Server is constructed with. Platform services are passed through, the
 * base addresses come from the configuration asset, and a command line address can then replace
 * the test address. Faults in either source are logged, and the settings are returned regardless.
 */
#include "backend/server/PlatformServerSettings.h"

#include "engine/content/Resources.h"
#include "engine/log/Log.h"
#include "engine/net/UrlForDisplay.h"
#include "engine/world/Platform.h"

namespace ZBServer::Server {
namespace {

constexpr std::string_view kTag = "Server";
constexpr std::string_view kBackendUrlOverride = "backend-url";

ServerEndpoints ConfiguredEndpoints() {
    const std::optional<std::string> text = Engine::Resources::LoadText(ServerEndpoints::CONFIG_PATH);
    // Empty endpoints are a legal result here: Server::ChooseEnvironment logs an error when the
    // address it picks is empty.
    if (!text) return {};  // the queue reports the missing addresses
    std::string error;
    std::optional<ServerEndpoints> endpoints = ServerEndpoints::FromConfigText(*text, error);
    if (!endpoints) {
        Engine::Log::Error(kTag, std::string(ServerEndpoints::CONFIG_PATH) + ": " + error);
        return {};
    }
    return *endpoints;
}

// Loopback needs no network interface: a local backend stays reachable offline.
bool IsLoopbackAddress(std::string_view baseAddress) {
    // Each prefix ends in ':' or '/', so the whole host has to match; a longer name that merely
    // begins with "localhost" is not taken for loopback.
    for (const std::string_view host : {"https://127.0.0.1:", "https://127.0.0.1/", "https://localhost:",
                                        "https://localhost/", "https://[::1]:", "https://[::1]/"}) {
        if (baseAddress.substr(0, host.size()) == host) return true;
    }
    return false;
}

}  // namespace

ServerSettings PlatformServerSettings(const Engine::Platform& platform, std::function<std::string()> vendorId) {
    ServerSettings settings;
    settings.dataFolder = platform.dataFolder;
    settings.preferences = platform.preferences;
    settings.http = platform.http;
    settings.crashReporter = platform.crashReporter;
    settings.loadResource = [](std::string_view path) { return Engine::Resources::LoadText(path); };
    settings.vendorId = std::move(vendorId);
    settings.endpoints = ConfiguredEndpoints();

    if (const auto given = platform.overrides.find(kBackendUrlOverride); given != platform.overrides.end()) {
        std::string error;
        // The settings change only once the address has been normalised, so a malformed override
        // leaves the configured endpoints and the environment preference as they were.
        if (std::optional<std::string> address = ServerEndpoints::NormaliseBaseAddress(given->second, error)) {
            settings.endpoints.testBaseURI = *address;
            settings.preferTestEnvironment = true;
            // Otherwise hasNetwork stays unset and Server::HasNetwork asks Engine::Reachability.
            if (IsLoopbackAddress(*address)) settings.hasNetwork = [] { return true; };
            Engine::Log::Info(kTag, "test backend: " + Engine::UrlForDisplay(*address));
        } else {
            Engine::Log::Error(kTag, "--backend-url: " + error + "; the configured addresses stay");
        }
    }
    return settings;
}

}  // namespace ZBServer::Server
