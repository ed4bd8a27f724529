#pragma once
// The backend's workers: every accepted connection runs on a thread of its own, so a
// client that connects and then says nothing holds one thread until its time-out and
// never the call of anyone else. At most `maxThreads` run at once; connections beyond
// that wait for the next free thread. A thread that finds no work for `idleExit` ends,
// so a burst of connections does not leave its threads behind.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace RefBackend {

class ConnectionThreads {
public:
    explicit ConnectionThreads(std::size_t maxThreads,
                               std::chrono::milliseconds idleExit = std::chrono::milliseconds(2000));
    ~ConnectionThreads();
    ConnectionThreads(const ConnectionThreads&) = delete;
    ConnectionThreads& operator=(const ConnectionThreads&) = delete;

    // Runs the job on an idle thread, a new one, or (at the limit) the next one free.
    void Enqueue(std::function<void()> job);
    // Runs what is queued, then waits for every thread to end. Enqueue must not be
    // called after it.
    void Shutdown();

    // Threads alive now.
    std::size_t ThreadCount() const;

private:
    void Work(std::uint64_t id);
    void ReapFinished();  // with m_mutex held

    const std::size_t m_maxThreads;
    const std::chrono::milliseconds m_idleExit;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::map<std::uint64_t, std::thread> m_threads;
    std::vector<std::uint64_t> m_finished;  // ended threads, not yet joined
    std::uint64_t m_nextId = 1;
    std::size_t m_idle = 0;
    bool m_stopping = false;
};

}  // namespace RefBackend
