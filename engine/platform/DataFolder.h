#pragma once
// The application's persistent data folder: an explicit override (--data-dir, tests),
// else $XDG_DATA_HOME/lifepath (when XDG_DATA_HOME is an absolute path), else
// $HOME/.local/share/lifepath. The folder is created on demand, readable by the user
// only (0700), since it holds credentials and saves.

#include <filesystem>
#include <optional>
#include <string_view>

namespace Engine {

class DataFolder {
public:
    static constexpr std::string_view kApplicationFolder = "lifepath";

    // Resolves the folder from the environment (no override).
    static DataFolder FromEnvironment();
    // Uses `path` as the folder.
    explicit DataFolder(std::filesystem::path path) : m_path(std::move(path)) {}
    // The override when given, else the environment's folder.
    static DataFolder Resolve(const std::optional<std::filesystem::path>& overridePath);

    const std::filesystem::path& Path() const { return m_path; }
    // Creates the folder (and its parents) when missing; logs and answers false when
    // it cannot be created or is not a directory.
    bool Ensure() const;
    // Path() / name, after Ensure(); nullopt when the folder cannot be created.
    std::optional<std::filesystem::path> File(std::string_view name) const;

private:
    std::filesystem::path m_path;
};

}  // namespace Engine
