#pragma once
// The protected storage for credentials (the per-player signing key and the social
// login token): one small file in the data folder, readable by the user alone
// (mode 0600), replaced atomically on every change and kept apart from the plain
// preferences. Values are never logged.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ZBServer::Server {

class CredentialStore {
public:
    static constexpr std::string_view kFileName = "credentials.json";
    using Values = std::map<std::string, std::string, std::less<>>;

    // The file's text: a JSON object of texts (members of other kinds are skipped).
    // Empty when it is not a JSON object. What WriteText writes, ReadText reads back.
    static std::optional<Values> ReadText(std::string_view text);
    static std::string WriteText(const Values& values);

    explicit CredentialStore(const std::filesystem::path& dataFolder);

    std::optional<std::string> Get(std::string_view key) const;
    // Each change is written at once; false (and a logged error, the store unchanged)
    // when the file could not be written.
    bool Set(std::string_view key, std::string_view value);
    bool Remove(std::string_view key);
    // Forgets everything and deletes the file.
    bool Clear();

    const std::filesystem::path& FilePath() const { return m_file; }

private:
    void LoadOnce() const;
    bool WriteOut(const Values& values);

    std::filesystem::path m_file;
    mutable Values m_values;
    mutable bool m_loaded = false;
};

}  // namespace ZBServer::Server
