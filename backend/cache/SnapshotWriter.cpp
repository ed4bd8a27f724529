/*
 * Passes encoded snapshots from Submit to a thread through one pending slot, with all shared state
 * guarded by m_mutex. Run empties the slot, writes, and parks each completion with its result in
 * m_done until DrainCompletions takes it. While a write is under way the slot is already empty, so
 * m_running is what tells Busy and WaitIdle that work remains.
 */
#include "backend/cache/SnapshotWriter.h"

namespace ZBServer::Server {

SnapshotWriter::SnapshotWriter(WriteFunction write) : m_write(std::move(write)) {}

SnapshotWriter::~SnapshotWriter() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void SnapshotWriter::Submit(std::vector<std::uint8_t> encoded, std::uint64_t sequence, Completion onDone) {
    {
        const std::lock_guard lock(m_mutex);
        Job job{std::move(encoded), sequence, {}};
        // Completions pile up in submit order: if B and then C arrive while A is being written,
        // one job remains with C's bytes and both callbacks.
        if (m_pending) job.completions = std::move(m_pending->completions);
        if (onDone) job.completions.push_back(std::move(onDone));
        m_pending = std::move(job);
        if (!m_thread.joinable()) m_thread = std::thread(&SnapshotWriter::Run, this);
    }
    m_wake.notify_one();
}

void SnapshotWriter::Run() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_pending.has_value() || m_stopping; });
        if (!m_pending) return;  // stopping with nothing left to write
        Job job = std::move(*m_pending);
        m_pending.reset();
        m_running = true;
        lock.unlock();
        // The write runs unlocked, so Submit and Busy need not wait for it.
        const bool success = m_write(job.encoded, job.sequence);
        lock.lock();
        m_running = false;
        for (Completion& completion : job.completions) m_done.emplace_back(std::move(completion), success);
        if (!m_pending) m_idle.notify_all();
    }
}

void SnapshotWriter::DrainCompletions() {
    std::vector<std::pair<Completion, bool>> done;
    {
        const std::lock_guard lock(m_mutex);
        done.swap(m_done);
    }
    // Called after the lock is released, because a completion that calls Submit would otherwise
    // lock m_mutex twice.
    for (auto& [completion, success] : done) completion(success);
}

bool SnapshotWriter::Busy() const {
    const std::lock_guard lock(m_mutex);
    return m_running || m_pending.has_value();
}

void SnapshotWriter::WaitIdle() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_running && !m_pending; });
}

}  // namespace ZBServer::Server
