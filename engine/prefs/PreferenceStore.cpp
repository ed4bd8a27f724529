#include "engine/prefs/PreferenceStore.h"

#include <system_error>

#include "engine/log/Log.h"
#include "engine/log/Quoted.h"
#include "engine/prefs/PreferenceDatabase.h"

namespace Engine {
namespace {

constexpr std::string_view kTag = "Prefs";

// Values in memory plus the changes not yet flushed; the database is null for a
// store that keeps nothing.
class Preferences final : public PreferenceStore {
public:
    Preferences(std::unique_ptr<PreferenceDatabase> database, PreferenceMap values, std::string name)
        : m_database(std::move(database)), m_values(std::move(values)), m_name(std::move(name)) {}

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
        if (m_database) {
            std::string error;
            if (!m_database->Write(m_pendingClear, m_pending, error)) {
                Log::Error(kTag, "Could not write the preference store " + m_name + ": " + error +
                                     "; the changes are kept for the next flush");
                return false;
            }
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

    std::unique_ptr<PreferenceDatabase> m_database;
    PreferenceMap m_values;
    PreferenceChanges m_pending;
    bool m_pendingClear = false;
    std::string m_name;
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

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    PreferenceDatabase::OpenResult opened = PreferenceDatabase::Open(file);
    if (opened.failure == PreferenceDatabase::Failure::Busy) {
        Log::Error(kTag, "The preference store " + Quoted(file.string()) + " is in use by another process (" +
                             opened.error + "); this run keeps its preferences in memory only");
        return InMemory();
    }
    if (opened.failure != PreferenceDatabase::Failure::None) {
        std::string moveError;
        const std::optional<std::filesystem::path> aside = MoveAside(file, moveError);
        if (!aside) {
            Log::Error(kTag, "The preference store " + Quoted(file.string()) + " cannot be used (" + opened.error +
                                 ") nor moved aside (" + moveError +
                                 "); this run keeps its preferences in memory only");
            return InMemory();
        }
        Log::Error(kTag, "The preference store " + Quoted(file.string()) + " cannot be used (" + opened.error +
                             "); moved it aside to " + Quoted(aside->string()) + " and started an empty store");
        opened = PreferenceDatabase::Open(file);
        if (opened.failure != PreferenceDatabase::Failure::None) {
            Log::Error(kTag, "Could not create the preference store " + Quoted(file.string()) + " (" + opened.error +
                                 "); this run keeps its preferences in memory only");
            return InMemory();
        }
    }
    return std::make_unique<Preferences>(std::move(opened.database), std::move(opened.values), Quoted(file.string()));
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    return std::make_unique<Preferences>(nullptr, PreferenceMap{}, "(in memory)");
}

}  // namespace Engine
