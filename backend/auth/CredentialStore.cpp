/*
 * Keeps a map of texts in memory, backed by one JSON file that is read on first use. Get, Set and
 * Remove load the file first; Set and Remove then change a copy, write it out whole and only
 * afterwards swap it in, so a failed write leaves memory as it was. Nothing here takes a lock, and
 * even the const Get may fill the map, so calls on one store must not overlap between threads.
 */
#include "backend/auth/CredentialStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "backend/io/Bytes.h"
#include "backend/io/SyncedFile.h"
#include "engine/json/JsonText.h"
#include "engine/log/Log.h"

namespace ZBServer::Server {
namespace {

constexpr std::string_view kTag = "CredentialStore";
constexpr unsigned kOwnerOnly = 0600;
constexpr std::size_t kMaxFileSize = std::size_t{64} * 1024;

}  // namespace

CredentialStore::CredentialStore(const std::filesystem::path& dataFolder) : m_file(dataFolder / kFileName) {}

void CredentialStore::LoadOnce() const {
    if (m_loaded) return;
    // Set before the read, so a missing or damaged file is tried once and not on every call.
    m_loaded = true;
    struct stat info {};
    if (::lstat(m_file.c_str(), &info) != 0) return;  // nothing stored yet
    // lstat does not follow a symbolic link, so a link at this path is turned away here just as a
    // directory is.
    if (!S_ISREG(info.st_mode)) {
        Engine::Log::Error(kTag, "Ignoring " + m_file.string() + ": not a regular file");
        return;
    }
    // 077 covers the permission bits of group and others: mode 0644 gives 044 and is tightened,
    // 0600 gives 0 and passes. If chmod fails, that is logged and loading goes on.
    if ((info.st_mode & 077) != 0) {
        Engine::Log::Warning(
            kTag, "Credentials file " + m_file.string() + " was readable by others; restricting it to the user");
        if (::chmod(m_file.c_str(), kOwnerOnly) != 0) {
            Engine::Log::Error(kTag,
                               "Cannot restrict " + m_file.string() + ": " + std::generic_category().message(errno));
        }
    }
    std::string error;
    const auto bytes = IO::ReadWholeFile(m_file, kMaxFileSize, error);
    if (!bytes) {
        Engine::Log::Error(kTag, "Cannot read credentials: " + error);
        return;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    std::optional<Values> values = ReadText(text);
    if (!values) {
        Engine::Log::Error(kTag,
                           "Damaged credentials file " + m_file.string() + "; starting without stored credentials");
        return;
    }
    m_values = std::move(*values);
}

std::optional<CredentialStore::Values> CredentialStore::ReadText(std::string_view text) {
    const auto document = Engine::Json::Read(text);
    const Engine::Json::Object* object = document ? document->AsObject() : nullptr;
    if (!object) return std::nullopt;
    Values values;
    for (const auto& [key, value] : *object) {
        if (const std::string* member = value.AsString()) values.emplace(key, *member);
    }
    return values;
}

std::string CredentialStore::WriteText(const Values& values) {
    Engine::Json::Object object;
    for (const auto& [key, value] : values) object.Set(key, value);
    return Engine::Json::Write(object);
}

std::optional<std::string> CredentialStore::Get(std::string_view key) const {
    LoadOnce();
    const auto found = m_values.find(key);
    if (found == m_values.end()) return std::nullopt;
    return found->second;
}

bool CredentialStore::Set(std::string_view key, std::string_view value) {
    LoadOnce();
    Values next = m_values;
    next.insert_or_assign(std::string(key), std::string(value));
    // Storing the value a key already has succeeds without touching the disk.
    if (next == m_values) return true;
    if (!WriteOut(next)) return false;
    m_values = std::move(next);
    return true;
}

bool CredentialStore::Remove(std::string_view key) {
    LoadOnce();
    const auto found = m_values.find(key);
    if (found == m_values.end()) return true;
    Values next = m_values;
    // The transparent comparator lets find take a string_view, but erase by key needs the map's
    // own key type.
    next.erase(std::string(key));
    if (!WriteOut(next)) return false;
    m_values = std::move(next);
    return true;
}

bool CredentialStore::Clear() {
    // Marked as loaded without reading, so a later Get does not bring the old file's values back
    // into memory.
    m_loaded = true;
    m_values.clear();
    std::error_code error;
    std::filesystem::remove(m_file, error);
    // Removing a file that does not exist sets no error, so clearing an empty store succeeds.
    if (error) {
        Engine::Log::Error(kTag, "Cannot delete " + m_file.string() + ": " + error.message());
        return false;
    }
    return true;
}

bool CredentialStore::WriteOut(const Values& values) {
    const std::string text = WriteText(values);
    std::string error;
    std::error_code folderError;
    // The outcome is not looked at here: a folder that could not be made shows up as a failure of
    // the replacement below.
    std::filesystem::create_directories(m_file.parent_path(), folderError);
    if (!IO::ReplaceFileAtomically(m_file, IO::AsBytes(text), kOwnerOnly, error)) {
        Engine::Log::Error(kTag, "Cannot store credentials: " + error);
        return false;
    }
    return true;
}

}  // namespace ZBServer::Server
