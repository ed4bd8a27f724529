#pragma once
// The durable outbox of an analytics pipeline. An event leaves memory only once it
// is on disk or confirmed by the backend:
//
// - Append (frame thread) only moves the table into a pending list. A worker thread
//   writes what is pending as a new page file, "<prefix><n>" in the data folder,
//   atomically (temporary file, fsync, rename, folder sync), and logs each event's id
//   at debug level once it is on disk.
// - An upload (RequestUpload, main thread) has the worker read the oldest pages up
//   to one batch, hands the batch to the sender on the main thread, and deletes those
//   pages only when the sender reports the backend took them. The backend stores each
//   event id once, so a batch sent again after a lost answer is harmless.
// - A failed or unanswered upload is tried again after a delay that doubles from
//   `firstRetrySeconds` up to `maxRetrySeconds`, each with jitter of ±50 %. Nothing is
//   ever given up: an event stays on disk until it is confirmed.
// - A page that does not read as an array of event tables is logged, renamed to
//   "<name>.damaged" (kept for a person to look at) and skipped; the other pages go.
//
// Destroying the storage writes what is still pending before the worker stops.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/JsonValue.h"

namespace ZBAnalytics {

class AnalyticLocalStorage {
public:
    using MainThreadPoster = std::function<void(std::function<void()>)>;
    // Called on the main thread; `done(true)` once the backend took the batch,
    // `done(false)` when it refused or could not be reached. Calling `done` later
    // than the answer time-out counts for nothing.
    using Sender = std::function<void(const Engine::Json::Array& batch, std::function<void(bool)> done)>;

    struct Options {
        std::filesystem::path folder;
        std::string prefix = "cached_analytics_";
        std::string idKey = "event_id";  // logged for each event
        std::size_t batchSize = 30;
        double firstRetrySeconds = 2.0;
        double maxRetrySeconds = 120.0;
        double answerTimeoutSeconds = 60.0;
        std::uint64_t jitterSeed = 0;  // 0: from the device's random source
    };

    AnalyticLocalStorage(Options options, MainThreadPoster post, Sender send);
    ~AnalyticLocalStorage();
    AnalyticLocalStorage(const AnalyticLocalStorage&) = delete;
    AnalyticLocalStorage& operator=(const AnalyticLocalStorage&) = delete;

    void Append(Engine::Json::Object event);
    // The same without a copy, for a table other holders keep too.
    void Append(std::shared_ptr<const Engine::Json::Object> event);
    // Starts an upload unless one is under way or waiting for its retry time.
    void RequestUpload();
    // Main thread, once a frame: retries whose time has come, answers that timed out.
    void Update(double nowSeconds);

    // Blocks until the worker has written everything appended so far (tests, benches).
    void WaitUntilWritten();
    // Page files now in the folder (not counting damaged ones).
    std::size_t PagesOnDisk() const;
    int FailedAttempts() const { return m_failures; }
    bool Uploading() const { return m_state == State::Loading || m_state == State::Sending; }
    // The retry delay before jitter after `failures` failures in a row.
    static double RetryDelay(int failures, double first, double max);

private:
    enum class State { Idle, Loading, Sending, Waiting };
    struct LoadedBatch {
        std::vector<std::filesystem::path> pages;
        Engine::Json::Array events;
        bool more = false;  // pages were left for a later batch
    };

    void Run();
    using Pending = std::vector<std::shared_ptr<const Engine::Json::Object>>;
    void WritePending(Pending events);
    LoadedBatch LoadBatch();
    std::vector<std::pair<std::uint64_t, std::filesystem::path>> ListPages() const;
    void OnLoaded(std::uint64_t generation, LoadedBatch batch);
    void OnAnswer(std::uint64_t generation, bool ok, std::vector<std::filesystem::path> pages, bool more);
    void Failed();
    // Worker, under the lock: there are events to write and no failed write waits for
    // newer ones.
    bool Writable() const;

    Options m_options;
    MainThreadPoster m_post;
    Sender m_send;

    // Shared with the worker.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_written;
    Pending m_pending;
    std::deque<std::function<void()>> m_jobs;  // run on the worker, after the pending events are written
    bool m_writing = false;
    bool m_stopping = false;
    // The last write failed; set back by the next Append or WaitUntilWritten.
    bool m_writeFailed = false;
    bool m_lastTry = false;        // worker only
    std::uint64_t m_nextPage = 0;  // worker only, after start

    // Main thread only.
    State m_state = State::Idle;
    bool m_unannounced = false;  // events appended since the worker was last woken
    std::uint64_t m_generation = 0;
    int m_failures = 0;
    double m_now = 0.0;
    double m_retryAt = 0.0;
    double m_answerDeadline = 0.0;
    std::mt19937_64 m_jitter;
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);

    std::thread m_thread;
};

}  // namespace ZBAnalytics
