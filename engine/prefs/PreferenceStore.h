#pragma once
// The persistent key-value preference store: ints, floats and strings by name, kept
// in memory and written to an SQLite file in the data folder by an explicit Flush.
// A flush is one transaction, so a crash leaves either the previous or the new state,
// never a mixture. A key holds one value of one type; setting another type replaces it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class PreferenceStore {
public:
    // Opens (creating when missing) the store file, so the game always starts. A file
    // that is damaged or not a store is logged and moved aside, and an empty store is
    // used instead. A file that cannot be written (a full disk, an I/O error, a
    // read-only file or folder) is logged and left as it is: the run goes on with what
    // could be read, its flushes fail (keeping the changes), and once the file can be
    // written again a flush saves them. Never null.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
    // A store that lives in memory only (tests, tools); Flush keeps nothing.
    static std::unique_ptr<PreferenceStore> InMemory();

    virtual ~PreferenceStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // The typed getters answer the default when the key is absent or holds another type.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual std::optional<int> FindInt(std::string_view key) const = 0;
    virtual std::optional<float> FindFloat(std::string_view key) const = 0;
    virtual std::optional<std::string> FindString(std::string_view key) const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Writes every change since the last flush in one transaction. False when the
    // write failed (logged once per spell of failures); the changes stay in memory and
    // pending for the next flush.
    virtual bool Flush() = 0;
};

}  // namespace Engine
