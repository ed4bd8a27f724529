#include "engine/prefs/PreferenceStore.h"

#include <system_error>

#include "engine/log/Log.h"
#include "engine/log/Quoted.h"
#include "engine/prefs/PreferenceDatabase.h"

namespace Engine {
namespace {

constexpr std::string_view kTag = "Prefs";

// Values in memory plus the changes not yet flushed. Without a database the store
// either keeps nothing on purpose (InMemory) or is a store that cannot be written
// now: its flushes fail, and when everything could be read it tries to open the file
// again at each flush, so a run whose disk gets space back saves its changes.
class Preferences final : public PreferenceStore {
public:
    enum class Kind { Kept, MemoryOnly, Unwritable };

    Preferences(Kind kind, std::unique_ptr<PreferenceDatabase> database, PreferenceMap values, std::string name,
                std::filesystem::path reopenFile = {})
        : m_kind(kind),
          m_database(std::move(database)),
          m_values(std::move(values)),
          m_name(std::move(name)),
          m_reopenFile(std::move(reopenFile)) {}

    bool HasKey(std::string_view key) const override { return m_values.find(key) != m_values.end(); }

    int GetInt(std::string_view key, int defaultValue) const override { return FindInt(key).value_or(defaultValue); }
    float GetFloat(std::string_view key, float defaultValue) const override {
        return FindFloat(key).value_or(defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        std::optional<std::string> value = FindString(key);
        return value ? std::move(*value) : std::string(defaultValue);
    }

    std::optional<int> FindInt(std::string_view key) const override { return Find<int>(key); }
    std::optional<float> FindFloat(std::string_view key) const override { return Find<float>(key); }
    std::optional<std::string> FindString(std::string_view key) const override { return Find<std::string>(key); }

    void SetInt(std::string_view key, int value) override { Set(key, value); }
    void SetFloat(std::string_view key, float value) override { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Set(key, std::string(value)); }

    void DeleteKey(std::string_view key) override {
        const auto found = m_values.find(key);
        if (found == m_values.end()) return;
        m_values.erase(found);
        m_pending.insert_or_assign(std::string(key), std::nullopt);
    }

    void DeleteAll() override {
        m_values.clear();
        m_pending.clear();
        m_pendingClear = true;
    }

    bool Flush() override {
        if (m_kind == Kind::Unwritable && !Reopen()) return false;
        if (m_database) {
            std::string error;
            if (!m_database->Write(m_pendingClear, m_pending, error)) {
                // Said once per spell of failures (a full disk fails every flush).
                if (!m_failing) {
                    Log::Error(kTag, "Could not write the preference store " + m_name + ": " + error +
                                         "; the changes are kept in memory and written by a later flush");
                }
                m_failing = true;
                return false;
            }
            if (m_failing) {
                Log::Info(kTag, "The preference store " + m_name + " is written again; the changes kept are saved");
            }
            m_failing = false;
        }
        m_pending.clear();
        m_pendingClear = false;
        return true;
    }

private:
    template <typename T>
    std::optional<T> Find(std::string_view key) const {
        const auto found = m_values.find(key);
        if (found == m_values.end()) return std::nullopt;
        if (const T* value = std::get_if<T>(&found->second)) return *value;
        return std::nullopt;
    }

    void Set(std::string_view key, PreferenceValue value) {
        m_pending.insert_or_assign(std::string(key), value);
        m_values.insert_or_assign(std::string(key), std::move(value));
    }

    // Only a store read whole may write again: the values in memory are then the
    // file's plus this run's changes, which are exactly what the flush writes.
    bool Reopen() {
        if (m_reopenFile.empty()) return false;
        PreferenceDatabase::OpenResult opened = PreferenceDatabase::Open(m_reopenFile);
        if (opened.failure != PreferenceDatabase::Failure::None) return false;
        m_database = std::move(opened.database);
        m_kind = Kind::Kept;
        Log::Info(kTag, "The preference store " + m_name + " can be written again; this run's changes are saved");
        return true;
    }

    Kind m_kind;
    std::unique_ptr<PreferenceDatabase> m_database;
    PreferenceMap m_values;
    PreferenceChanges m_pending;
    bool m_pendingClear = false;
    bool m_failing = false;
    std::string m_name;
    std::filesystem::path m_reopenFile;
};

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// Renames the file (and SQLite's side files, so a stale log is never applied to a
// new store) to the first free "<file>.damaged-<n>".
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    std::filesystem::path target;
    for (int n = 1;; ++n) {
        target = WithSuffix(file, ".damaged-" + std::to_string(n));
        if (!std::filesystem::exists(std::filesystem::symlink_status(target, ec))) break;
    }
    std::filesystem::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path sideFile = WithSuffix(file, side);
        if (std::filesystem::exists(std::filesystem::symlink_status(sideFile, ec))) {
            std::filesystem::rename(sideFile, WithSuffix(target, side), ec);
            if (ec) std::filesystem::remove(sideFile, ec);
        }
    }
    return target;
}

std::string Quoted(const std::filesystem::path& file) {
    return Engine::Quoted(std::string_view(file.string()));
}

// A store that cannot be written now is left as it is: it may hold everything and be
// writable again next run. This run goes on with what could be read.
std::unique_ptr<PreferenceStore> OpenUnwritable(const std::filesystem::path& file, const std::string& error) {
    PreferenceDatabase::ReadResult read = PreferenceDatabase::ReadOnly(file);
    const std::string count = std::to_string(read.values.size());
    std::string line = "The preference store " + Quoted(file);
    if (read.complete) {
        line += " cannot be written (" + error + "); this run goes on with its " + count +
                " preferences and keeps its changes in memory until it can write";
    } else if (!read.values.empty()) {
        line += " cannot be written (" + error + "); this run goes on with the " + count +
                " preferences of its main file, without the latest ones in its log (" + read.error +
                "), and keeps its changes in memory";
    } else {
        line += " can be neither written nor read (" + error + (read.error == error ? "" : "; " + read.error) +
                "); this run starts without preferences and keeps them in memory";
    }
    Log::Error(kTag, line + "; the file is left as it is (free disk space or allow writing to save again)");
    return std::make_unique<Preferences>(Preferences::Kind::Unwritable, nullptr, std::move(read.values), Quoted(file),
                                         read.complete ? file : std::filesystem::path{});
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    PreferenceDatabase::OpenResult opened = PreferenceDatabase::Open(file);
    switch (opened.failure) {
        case PreferenceDatabase::Failure::None:
            return std::make_unique<Preferences>(Preferences::Kind::Kept, std::move(opened.database),
                                                 std::move(opened.values), Quoted(file));
        case PreferenceDatabase::Failure::Busy:
            Log::Error(kTag, "The preference store " + Quoted(file) + " is in use by another process (" + opened.error +
                                 "); this run keeps its preferences in memory only");
            return InMemory();
        case PreferenceDatabase::Failure::CannotWrite:
            return OpenUnwritable(file, opened.error);
        case PreferenceDatabase::Failure::NotAStore:
            break;
    }

    std::string moveError;
    const std::optional<std::filesystem::path> aside = MoveAside(file, moveError);
    if (!aside) {
        Log::Error(kTag, "The preference store " + Quoted(file) + " is damaged (" + opened.error +
                             ") and cannot be moved aside (" + moveError +
                             "); this run keeps its preferences in memory only");
        return InMemory();
    }
    Log::Error(kTag, "The preference store " + Quoted(file) + " is damaged (" + opened.error + "); moved it aside to " +
                         Quoted(*aside) + " and started an empty store");
    opened = PreferenceDatabase::Open(file);
    if (opened.failure != PreferenceDatabase::Failure::None) {
        Log::Error(kTag, "Could not create the preference store " + Quoted(file) + " (" + opened.error +
                             "); this run keeps its preferences in memory only");
        return InMemory();
    }
    return std::make_unique<Preferences>(Preferences::Kind::Kept, std::move(opened.database), std::move(opened.values),
                                         Quoted(file));
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    return std::make_unique<Preferences>(Preferences::Kind::MemoryOnly, nullptr, PreferenceMap{}, "(in memory)");
}

}  // namespace Engine
