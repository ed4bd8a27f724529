#pragma once
// The thread that writes a preference store's changes to its SQLite file, so the
// frame thread never waits for the disk. Once handed to the writer, the database is
// the writer's alone. Batches are written in the order they were handed over, each
// in one transaction. A batch that fails (a full disk, a read-only file) is not
// dropped: its changes are written with the next batch, under that batch's own, so
// a later value is never overwritten by an older one. Texts that are costly to make
// (compressed saves) are made here, just before their batch is written.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/prefs/PreferenceValue.h"

namespace Engine {

class PreferenceDatabase;

class PreferenceWriter {
public:
    // Makes one text per key, in the keys' order; runs on the writer thread, so it
    // must own everything it reads.
    using TextsMaker = std::function<std::vector<std::string>()>;

    struct LaterTexts {
        std::uint64_t token = 0;
        std::vector<std::string> keys;
        std::vector<bool> live;  // false: the key changed again before the hand-over; made, not written
        TextsMaker make;
    };

    struct Batch {
        bool clearAll = false;
        PreferenceChanges changes;
        std::vector<LaterTexts> later;  // no key of these is also in `changes`
    };

    struct MadeTexts {
        std::uint64_t token = 0;
        std::vector<std::string> keys;
        std::vector<std::string> texts;
    };

    // `database` may be null (a store that cannot be written now): then each batch
    // first tries to open `reopenFile`, when given, and fails while it cannot.
    PreferenceWriter(std::unique_ptr<PreferenceDatabase> database, std::string name, std::filesystem::path reopenFile);
    // Writes every batch handed over, then stops the thread.
    ~PreferenceWriter();
    PreferenceWriter(const PreferenceWriter&) = delete;
    PreferenceWriter& operator=(const PreferenceWriter&) = delete;

    // Queues a batch and returns its number (1, 2, ...) at once.
    std::uint64_t Submit(Batch batch);
    // Waits until every batch handed over is written; false when the last one failed.
    bool WaitIdle();
    // The number of the last batch written or failed.
    std::uint64_t Finished() const;
    // Texts made since the last call, for the store's values in memory.
    std::vector<MadeTexts> TakeMade();
    bool HasMade() const;

private:
    void Run();
    bool Write(Batch batch, std::vector<MadeTexts>& made);
    bool Reopen();

    // The writer thread's own.
    std::unique_ptr<PreferenceDatabase> m_database;
    std::string m_name;
    std::filesystem::path m_reopenFile;
    bool m_failing = false;
    struct Carried {
        bool clearAll = false;
        PreferenceChanges changes;
    };
    std::optional<Carried> m_carried;  // a failed batch, written with the next one

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Batch> m_queue;
    std::vector<MadeTexts> m_made;
    std::uint64_t m_submitted = 0;
    std::atomic<std::uint64_t> m_finished{0};
    std::atomic<bool> m_hasMade{false};
    bool m_running = false;
    bool m_lastOk = true;
    bool m_stopping = false;
    std::thread m_thread;  // last: starts once everything above exists
};

}  // namespace Engine
