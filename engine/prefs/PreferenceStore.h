#pragma once
// The persistent key-value preference store: ints, floats and strings by name, kept
// in memory and written to an SQLite file in the data folder by an explicit flush.
// A flush is one transaction, so a crash leaves either the previous or the new state,
// never a mixture. A key holds one value of one type; setting another type replaces it.
//
// The file is written by the store's own writer thread: FlushInBackground hands the
// changes over and returns at once, Flush also waits for them. Texts that are costly
// to make (compressed saves) can be set as makers that run on the writer thread.
// The store itself is used from one thread only, the one that opened it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // Sets each of `keys` to the text at its place in what `make` answers. `make` runs
    // on the writer thread when the next flush writes (it must own what it reads); a
    // read of one of the keys before that makes the texts at once.
    using TextsMaker = std::function<std::vector<std::string>()>;
    virtual void SetStringsMadeLater(std::vector<std::string> keys, TextsMaker make) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Writes every change since the last flush in one transaction and waits for it (and
    // for the flushes before it). False when the write failed (logged once per spell of
    // failures); the values stay in memory and the changes are written by a later flush.
    virtual bool Flush() = 0;
    // Hands every change since the last flush to the writer thread and returns at once;
    // it is written as Flush writes it, after the flushes handed over before. Answers
    // the flush's number (1, 2, ...).
    virtual std::uint64_t FlushInBackground() = 0;
    // Waits for every flush handed over; false when the last one failed.
    virtual bool WaitForWrites() = 0;
    // The number of the last flush handed over, and of the last one finished (written
    // or failed): a flush is finished once FlushesFinished() reaches its number.
    virtual std::uint64_t FlushesHandedOver() const = 0;
    virtual std::uint64_t FlushesFinished() const = 0;
};

}  // namespace Engine
