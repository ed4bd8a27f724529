#pragma once
// The worker thread that writes cache snapshots off the main thread. One job runs
// at a time; a job submitted while another still waits replaces it (only the newest
// snapshot matters), and the replaced job's callers hear the newer job's result.
// Results are collected on the worker and handed out on the main thread by
// DrainCompletions, so callbacks never run on the worker.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace ZBServer::Server {

class SnapshotWriter {
public:
    using WriteFunction = std::function<bool(std::span<const std::uint8_t> encoded, std::uint64_t sequence)>;
    using Completion = std::function<void(bool success)>;

    explicit SnapshotWriter(WriteFunction write);
    // Finishes the job that waits or runs, then stops the thread. Completions not yet
    // drained are dropped.
    ~SnapshotWriter();
    SnapshotWriter(const SnapshotWriter&) = delete;
    SnapshotWriter& operator=(const SnapshotWriter&) = delete;

    void Submit(std::vector<std::uint8_t> encoded, std::uint64_t sequence, Completion onDone);
    // Calls the completions of finished jobs; main thread.
    void DrainCompletions();
    // A job waits or runs.
    bool Busy() const;
    void WaitIdle();

private:
    struct Job {
        std::vector<std::uint8_t> encoded;
        std::uint64_t sequence = 0;
        std::vector<Completion> completions;
    };

    void Run();

    WriteFunction m_write;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<Job> m_pending;
    bool m_running = false;
    bool m_stopping = false;
    std::vector<std::pair<Completion, bool>> m_done;
    std::thread m_thread;
};

}  // namespace ZBServer::Server
