/*
 * Checks a link's scheme and characters, then hands it to the world's opener. Open is the shared
 * entry: it refuses what IsAllowed rejects, calls the virtual Launch, and remembers the link only
 * when Launch succeeds. The opener lives in a world system made on first use, with a logging one
 * until Install replaces it.
 */
#include "engine/platform/UrlOpener.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/net/UrlForDisplay.h"
#include "engine/world/World.h"
#include "engine/world/WorldSystem.h"

extern char** environ;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): POSIX's

namespace Engine {
namespace {

constexpr std::string_view kTag = "UrlOpener";

class LoggedUrlOpener final : public UrlOpener {
protected:
    bool Launch(const std::string& url) override {
        Log::Info(kTag, fmt::format("open link: {}", UrlForDisplay(url)));
        // Counts as handed on, so LastOpened works in headless runs as well.
        return true;
    }
};

class UrlOpenerSystem final : public WorldSystem {
public:
    std::unique_ptr<UrlOpener> opener = std::make_unique<LoggedUrlOpener>();
};

UrlOpenerSystem& SystemOf(World& world) {
    if (UrlOpenerSystem* system = world.GetSystem<UrlOpenerSystem>()) return *system;
    return world.AddSystem(std::make_unique<UrlOpenerSystem>());
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is lowered, so the prefix must be given in lower case. The cast matters
        // because tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

UrlOpener& UrlOpener::Of(World& world) {
    return *SystemOf(world).opener;
}

void UrlOpener::Install(World& world, std::unique_ptr<UrlOpener> opener) {
    assert(opener && "UrlOpener::Install: the opener must not be null");
    // Destroys the previous opener together with its LastOpened; references from Of to it end
    // here.
    SystemOf(world).opener = std::move(opener);
}

bool UrlOpener::IsAllowed(std::string_view url) {
    const bool controlFree = std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Compared as unsigned, so the bytes of UTF-8 characters (0x80 and up) pass.
        return byte < 0x20 || byte == 0x7f;
    });
    if (!controlFree) return false;
    return (StartsWithNoCase(url, "https://") && url.size() > 8) ||
           (StartsWithNoCase(url, "http://") && url.size() > 7) || (StartsWithNoCase(url, "mailto:") && url.size() > 7);
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Error(kTag, fmt::format("refused to open \"{}\": only http, https and mailto links are opened",
                                     UrlForDisplay(url)));
        return false;
    }
    std::string link(url);
    if (!Launch(link)) return false;
    // A refused or failed link leaves the earlier one in place.
    m_lastOpened = std::move(link);
    return true;
}

bool SystemUrlOpener::Launch(const std::string& url) {
    std::string program = "xdg-open";
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): posix_spawnp's argv is not const, nor written
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // Searches PATH for the program and returns the error number itself rather than setting errno.
    const int result = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (result != 0) {
        Log::Error(kTag, fmt::format("could not start xdg-open for a link (error {})", result));
        return false;
    }
    // Reaped off the main thread: xdg-open may take a moment to hand over.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    // True means that xdg-open was started; its exit status is discarded.
    return true;
}

}  // namespace Engine
