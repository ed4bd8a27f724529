#include "app/backend/ConnectionThreads.h"

#include <cassert>

namespace RefBackend {

ConnectionThreads::ConnectionThreads(std::size_t maxThreads, std::chrono::milliseconds idleExit)
    : m_maxThreads(maxThreads > 0 ? maxThreads : 1), m_idleExit(idleExit) {}

ConnectionThreads::~ConnectionThreads() {
    Shutdown();
}

void ConnectionThreads::Enqueue(std::function<void()> job) {
    std::lock_guard lock(m_mutex);
    assert(!m_stopping && "ConnectionThreads: Enqueue after Shutdown");
    ReapFinished();
    m_jobs.push_back(std::move(job));
    // Idle threads that are already woken count against the queue; only what is left
    // over needs a new thread.
    if (m_idle >= m_jobs.size()) {
        m_wake.notify_one();
        return;
    }
    if (m_threads.size() - m_finished.size() < m_maxThreads) {
        const std::uint64_t id = m_nextId++;
        m_threads.emplace(id, std::thread([this, id] { Work(id); }));
    }
}

void ConnectionThreads::Work(std::uint64_t id) {
    std::unique_lock lock(m_mutex);
    while (true) {
        if (!m_jobs.empty()) {
            std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            job();
            job = nullptr;  // whatever the job holds goes before the lock is taken again
            lock.lock();
            continue;
        }
        if (m_stopping) break;
        ++m_idle;
        const bool woken = m_wake.wait_for(lock, m_idleExit, [this] { return !m_jobs.empty() || m_stopping; });
        --m_idle;
        if (!woken) break;
    }
    // Once stopping, Shutdown joins every thread itself.
    if (!m_stopping) m_finished.push_back(id);
}

void ConnectionThreads::ReapFinished() {
    for (const std::uint64_t id : m_finished) {
        const auto found = m_threads.find(id);
        if (found == m_threads.end()) continue;
        // It has pushed its id as its last step under the lock, which this caller now
        // holds: the join only waits for it to return.
        found->second.join();
        m_threads.erase(found);
    }
    m_finished.clear();
}

void ConnectionThreads::Shutdown() {
    std::map<std::uint64_t, std::thread> threads;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_finished.clear();
        threads.swap(m_threads);
    }
    m_wake.notify_all();
    for (auto& [id, thread] : threads) thread.join();
}

std::size_t ConnectionThreads::ThreadCount() const {
    std::lock_guard lock(m_mutex);
    return m_threads.size() - m_finished.size();
}

}  // namespace RefBackend
