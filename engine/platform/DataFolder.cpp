/*
 * Chooses the data folder from an override, XDG_DATA_HOME or the home folder, in that order.
 * Choosing touches no disk contents; the folder is made only when Ensure runs, directly or through
 * File.
 */
#include "engine/platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/log/Log.h"

namespace Engine {
namespace {

std::filesystem::path HomeFolder() {
    // An empty HOME counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    passwd entry{};
    passwd* found = nullptr;
    std::array<char, 4096> buffer{};
    // getpwuid_r returns 0 even when the user has no entry, so found is checked as well. The name
    // it yields points into buffer and is copied into the returned path before buffer goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return std::filesystem::temp_directory_path();
}

}  // namespace

DataFolder DataFolder::FromEnvironment() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        const std::filesystem::path base(xdg);
        // XDG base directories must be absolute; a relative one is ignored.
        if (base.is_absolute()) return DataFolder(base / kApplicationFolder);
    }
    return DataFolder(HomeFolder() / ".local" / "share" / kApplicationFolder);
}

DataFolder DataFolder::Resolve(const std::optional<std::filesystem::path>& overridePath) {
    if (overridePath && !overridePath->empty()) return DataFolder(*overridePath);
    return FromEnvironment();
}

bool DataFolder::Ensure() const {
    std::error_code error;
    if (std::filesystem::is_directory(m_path, error)) return true;
    if (std::filesystem::exists(m_path, error)) {
        Log::Error("DataFolder", "data folder " + m_path.string() + " exists but is not a directory");
        return false;
    }
    std::filesystem::create_directories(m_path, error);
    if (error) {
        Log::Error("DataFolder", "cannot create data folder " + m_path.string() + ": " + error.message());
        return false;
    }
    // Only the last folder gets the owner-only mode; parents created along with it keep the
    // default. Failing here is just a warning, since the folder is usable.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                 error);
    if (error) Log::Warning("DataFolder", "cannot restrict data folder " + m_path.string() + ": " + error.message());
    return true;
}

std::optional<std::filesystem::path> DataFolder::File(std::string_view name) const {
    if (!Ensure()) return std::nullopt;
    // The name must be relative: joining an absolute path would replace the folder instead of
    // extending it.
    return m_path / std::filesystem::path(name);
}

}  // namespace Engine
