/*
 * Answers reads from maps in memory and gathers changes until a flush moves them to a writer as
 * one batch. Reads and changes first take in the texts the writer has finished, so the maps are
 * current before they are looked at. A number given to each group of texts made later ties a
 * waiting key to its maker, so a text that arrives after the key changed again is dropped. Opening
 * a file ends in a store with a writer on an open database, one whose writer has no database yet,
 * or one without a writer.
 */
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"
#include "engine/log/Quoted.h"
#include "engine/prefs/PreferenceDatabase.h"
#include "engine/prefs/PreferenceWriter.h"

namespace Engine {
namespace {

constexpr std::string_view kTag = "Prefs";

// Values in memory plus the changes not yet handed to the writer. Without a writer
// the store keeps nothing on purpose (InMemory): its texts made later are made only
// when read. A key whose text is being made is in m_unmade (not in m_values) until
// the writer's text comes back, or a read makes it at once.
class Preferences final : public PreferenceStore {
public:
    // The loaded values go into m_values only, not m_pending, so a flush right after opening has
    // no changes to write.
    Preferences(std::unique_ptr<PreferenceWriter> writer, PreferenceMap values)
        : m_writer(std::move(writer)), m_values(std::move(values)) {}

    // A key still waiting for its text counts as present, and asking does not run its maker.
    bool HasKey(std::string_view key) const override {
        Collect();
        return m_values.find(key) != m_values.end() || m_unmade.find(key) != m_unmade.end();
    }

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

    void SetStringsMadeLater(std::vector<std::string> keys, TextsMaker make) override {
        Collect();
        // A fresh number per call: if "a" is set here twice, it waits for number 2 and a late text
        // carrying number 1 no longer matches.
        const std::uint64_t token = ++m_lastToken;
        DropFinishedMakers();
        for (const std::string& key : keys) {
            DropUnmade(key);
            m_values.erase(key);
            // An earlier unflushed value must not travel in the same batch as the maker that
            // replaces it.
            m_pending.erase(key);
            m_unmade.insert_or_assign(key, token);
        }
        // Counted before the move below: the braces are evaluated left to right, so keys.size()
        // there would read a vector already moved from.
        const std::size_t count = keys.size();
        m_later.push_back(
            PreferenceWriter::LaterTexts{token, std::move(keys), std::vector<bool>(count, true), std::move(make)});
    }

    void DeleteKey(std::string_view key) override {
        Collect();
        const auto found = m_values.find(key);
        // Worked out before anything is erased. Deleting an absent key records no change.
        const bool held = found != m_values.end() || m_unmade.find(key) != m_unmade.end();
        if (!held) return;
        if (found != m_values.end()) m_values.erase(found);
        DropUnmade(key);
        // An empty optional means removal. Setting "a" to 5 and deleting it before a flush leaves
        // one pending entry, the removal, which also covers a value written earlier.
        m_pending.insert_or_assign(std::string(key), std::nullopt);
    }

    // Earlier changes can be forgotten because the batch clears the table before applying its
    // changes; whatever is set after this call is applied on top. Texts the writer is still making
    // find no entry in m_unmade when they come back and are ignored.
    void DeleteAll() override {
        Collect();
        m_values.clear();
        m_pending.clear();
        m_unmade.clear();
        m_later.clear();
        m_pendingClear = true;
    }

    bool Flush() override {
        FlushInBackground();
        return WaitForWrites();
    }

    std::uint64_t FlushInBackground() override {
        Collect();
        DropFinishedMakers();
        // Without a writer the changes are dropped but m_values stays, and so does m_later, since
        // a later read may still need those makers. The number rises all the same, so callers can
        // compare it as usual.
        if (!m_writer) {
            m_pending.clear();
            m_pendingClear = false;
            return ++m_handedOver;
        }
        // The exchanges leave both containers empty for the next round. m_unmade is left alone:
        // its keys wait until Collect brings the texts back.
        PreferenceWriter::Batch batch{m_pendingClear, std::exchange(m_pending, {}), std::exchange(m_later, {})};
        m_pendingClear = false;
        m_handedOver = m_writer->Submit(std::move(batch));
        return m_handedOver;
    }

    bool WaitForWrites() override {
        if (!m_writer) return true;
        const bool ok = m_writer->WaitIdle();
        // The wait may have finished texts, so they are taken in before returning.
        Collect();
        return ok;
    }

    std::uint64_t FlushesHandedOver() const override { return m_handedOver; }
    std::uint64_t FlushesFinished() const override { return m_writer ? m_writer->Finished() : m_handedOver; }

private:
    template <typename T>
    std::optional<T> Find(std::string_view key) const {
        // The order matters: finished texts first, then any text still missing, and only then the
        // lookup. A value of another type is not converted: FindInt on a key holding 1.5f answers
        // nothing.
        Collect();
        if (m_unmade.find(key) != m_unmade.end()) MakeNow(key);
        const auto found = m_values.find(key);
        if (found == m_values.end()) return std::nullopt;
        if (const T* value = std::get_if<T>(&found->second)) return *value;
        return std::nullopt;
    }

    void Set(std::string_view key, PreferenceValue value) {
        Collect();
        // Stops a text still being made from overwriting this value later.
        DropUnmade(key);
        // Copied here and moved on the next line; the other way round, the pending change would
        // get a moved-from value.
        m_pending.insert_or_assign(std::string(key), value);
        m_values.insert_or_assign(std::string(key), std::move(value));
    }

    // Makers whose keys all changed again have nothing left to make.
    void DropFinishedMakers() {
        // With keys "a" and "b", setting "a" leaves the flags false, true and the maker stays;
        // deleting "b" makes both false and it goes without ever running. A maker given no keys
        // goes too.
        std::erase_if(m_later, [](const PreferenceWriter::LaterTexts& later) {
            return std::none_of(later.live.begin(), later.live.end(), [](bool live) { return live; });
        });
    }

    // A key set again no longer waits for the text being made for it.
    void DropUnmade(std::string_view key) {
        const auto found = m_unmade.find(key);
        if (found == m_unmade.end()) return;
        // Copied out because the erase invalidates the iterator. If the writer already has the
        // maker, no entry below matches and the erase alone is enough.
        const std::uint64_t token = found->second;
        m_unmade.erase(found);
        for (PreferenceWriter::LaterTexts& later : m_later) {
            if (later.token != token) continue;
            for (std::size_t i = 0; i < later.keys.size(); ++i) {
                // No early exit, so a key listed twice is switched off at both places.
                if (later.keys[i] == key) later.live[i] = false;
            }
        }
    }

    // Makes the texts of `key` now: a maker not handed over yet runs here and its
    // texts become plain changes; one the writer has is waited for.
    void MakeNow(std::string_view key) const {
        // The key must be in m_unmade, as the lookup is not checked; Find tests this before
        // calling.
        const std::uint64_t token = m_unmade.find(key)->second;
        const auto later = std::find_if(m_later.begin(), m_later.end(),
                                        [token](const PreferenceWriter::LaterTexts& l) { return l.token == token; });
        // A number missing from m_later means a flush has handed the maker over.
        if (later == m_later.end()) {
            if (m_writer) m_writer->WaitIdle();
            Collect();
            return;
        }
        // One run serves all the maker's keys, not just the one being read, so reading another of
        // them later does not run it again.
        std::vector<std::string> texts = later->make();
        // Three keys and two texts give the third key an empty string; surplus texts are cut off.
        texts.resize(later->keys.size());
        for (std::size_t i = 0; i < later->keys.size(); ++i) {
            // This key was set or deleted since, and the newer change stands.
            if (!later->live[i]) continue;
            m_unmade.erase(later->keys[i]);
            m_pending.insert_or_assign(later->keys[i], PreferenceValue(texts[i]));
            m_values.insert_or_assign(later->keys[i], PreferenceValue(std::move(texts[i])));
        }
        m_later.erase(later);
    }

    // Takes in the texts the writer made, for the keys still waiting for them.
    void Collect() const {
        if (!m_writer || !m_writer->HasMade()) return;
        for (PreferenceWriter::MadeTexts& made : m_writer->TakeMade()) {
            for (std::size_t i = 0; i < made.keys.size(); ++i) {
                const auto found = m_unmade.find(made.keys[i]);
                // Skips keys changed since the handover, including those now waiting for a newer
                // maker.
                if (found == m_unmade.end() || found->second != made.token) continue;
                m_unmade.erase(found);
                // Nothing goes into m_pending, unlike in MakeNow, because the maker was already
                // part of a batch handed over.
                m_values.insert_or_assign(std::move(made.keys[i]), PreferenceValue(std::move(made.texts[i])));
            }
        }
    }

    // Declared first, so it is destroyed last: the writer finishes before the values go.
    std::unique_ptr<PreferenceWriter> m_writer;
    // Reads make and take in texts, so these change behind const.
    mutable PreferenceMap m_values;
    mutable PreferenceChanges m_pending;
    // Key to maker number; the transparent comparison lets a string_view be looked up without
    // building a string.
    mutable std::map<std::string, std::uint64_t, std::less<>> m_unmade;
    mutable std::vector<PreferenceWriter::LaterTexts> m_later;
    bool m_pendingClear = false;
    std::uint64_t m_lastToken = 0;
    std::uint64_t m_handedOver = 0;
};

// Appends to the name itself, where the / operator would add a path component: "p.db" with "-wal"
// gives "p.db-wal".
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
        // The link itself is examined, so a dangling link also counts as taken. A status that
        // cannot be read ends the search, and the rename then reports any trouble.
        if (!std::filesystem::exists(std::filesystem::symlink_status(target, ec))) break;
    }
    std::filesystem::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // Side files follow the new name, "p.db-wal" becoming "p.db.damaged-1-wal", so they still
    // match the moved database.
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
    // The qualification is needed: a plain Quoted would find this function, turn the view into a
    // path and recurse without end.
    return Engine::Quoted(std::string_view(file.string()));
}

// A store that cannot be written now is left as it is: it may hold everything and be
// writable again next run. This run goes on with what could be read.
std::unique_ptr<PreferenceStore> OpenUnwritable(const std::filesystem::path& file, const std::string& error) {
    PreferenceDatabase::ReadResult read = PreferenceDatabase::ReadOnly(file);
    // Taken before the values are moved into the store below.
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
        // The second reason is added only when it differs from the first.
        line += " can be neither written nor read (" + error + (read.error == error ? "" : "; " + read.error) +
                "); this run starts without preferences and keeps them in memory";
    }
    Log::Error(kTag, line + "; the file is left as it is (free disk space or allow writing to save again)");
    // The writer starts without a database, and gets the path only if the whole store was read;
    // otherwise it gets an empty one.
    return std::make_unique<Preferences>(
        std::make_unique<PreferenceWriter>(nullptr, Quoted(file), read.complete ? file : std::filesystem::path{}),
        std::move(read.values));
}

std::unique_ptr<PreferenceStore> Kept(PreferenceDatabase::OpenResult opened, const std::filesystem::path& file) {
    return std::make_unique<Preferences>(
        std::make_unique<PreferenceWriter>(std::move(opened.database), Quoted(file), std::filesystem::path{}),
        std::move(opened.values));
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
    std::error_code ec;
    // The error is not looked at here; if the folder is still missing, opening the file fails and
    // is handled below. A bare file name has no folder to create.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    PreferenceDatabase::OpenResult opened = PreferenceDatabase::Open(file);
    switch (opened.failure) {
        case PreferenceDatabase::Failure::None:
            return Kept(std::move(opened), file);
        case PreferenceDatabase::Failure::Busy:
            Log::Error(kTag, "The preference store " + Quoted(file) + " is in use by another process (" + opened.error +
                                 "); this run keeps its preferences in memory only");
            return InMemory();
        case PreferenceDatabase::Failure::CannotWrite:
            return OpenUnwritable(file, opened.error);
        case PreferenceDatabase::Failure::NotAStore:
            // Only this case goes on to the code below, which renames the file.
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
    // Tried once more, now that the old file is out of the way. Any failure this time, of whatever
    // kind, ends in a store in memory.
    opened = PreferenceDatabase::Open(file);
    if (opened.failure != PreferenceDatabase::Failure::None) {
        Log::Error(kTag, "Could not create the preference store " + Quoted(file) + " (" + opened.error +
                             "); this run keeps its preferences in memory only");
        return InMemory();
    }
    return Kept(std::move(opened), file);
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    // The null writer is what marks this mode: flushes answer true and count as finished at once.
    return std::make_unique<Preferences>(nullptr, PreferenceMap{});
}

}  // namespace Engine
