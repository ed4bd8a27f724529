#include "engine/prefs/PreferenceWriter.h"

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceDatabase.h"

namespace Engine {
namespace {

constexpr std::string_view kTag = "Prefs";

// The writer yields to the frame thread: woken by a flush, it must not take the
// frame thread's core away in the middle of a frame (a waking thread of normal
// priority may preempt the one that woke it). Batch scheduling drops that preference
// for it; the lower priority keeps it behind the game when cores are scarce.
void YieldToTheFrameThread() {
#if defined(__linux__)
    sched_param none{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &none);
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
}

}  // namespace

PreferenceWriter::PreferenceWriter(std::unique_ptr<PreferenceDatabase> database, std::string name,
                                   std::filesystem::path reopenFile)
    : m_database(std::move(database)),
      m_name(std::move(name)),
      m_reopenFile(std::move(reopenFile)),
      m_thread([this] { Run(); }) {}

PreferenceWriter::~PreferenceWriter() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

std::uint64_t PreferenceWriter::Submit(Batch batch) {
    std::uint64_t number = 0;
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(batch));
        number = ++m_submitted;
    }
    m_wake.notify_one();
    return number;
}

bool PreferenceWriter::WaitIdle() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_running; });
    return m_lastOk;
}

std::uint64_t PreferenceWriter::Finished() const {
    return m_finished.load(std::memory_order_acquire);
}

bool PreferenceWriter::HasMade() const {
    return m_hasMade.load(std::memory_order_acquire);
}

std::vector<PreferenceWriter::MadeTexts> PreferenceWriter::TakeMade() {
    const std::lock_guard lock(m_mutex);
    m_hasMade.store(false, std::memory_order_relaxed);
    return std::exchange(m_made, {});
}

void PreferenceWriter::Run() {
    YieldToTheFrameThread();
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty()) return;  // stopping, and everything is written
        Batch batch = std::move(m_queue.front());
        m_queue.pop_front();
        m_running = true;
        lock.unlock();

        std::vector<MadeTexts> made;
        const bool ok = Write(std::move(batch), made);

        lock.lock();
        for (MadeTexts& texts : made) m_made.push_back(std::move(texts));
        if (!m_made.empty()) m_hasMade.store(true, std::memory_order_release);
        m_lastOk = ok;
        m_running = false;
        m_finished.fetch_add(1, std::memory_order_acq_rel);
        m_idle.notify_all();
    }
}

bool PreferenceWriter::Write(Batch batch, std::vector<MadeTexts>& made) {
    PreferenceChanges changes = std::move(batch.changes);
    for (LaterTexts& later : batch.later) {
        std::vector<std::string> texts = later.make();
        texts.resize(later.keys.size());  // a maker that answers short leaves empty texts, never a missing key
        for (std::size_t i = 0; i < later.keys.size(); ++i) {
            if (later.live[i]) changes.insert_or_assign(later.keys[i], PreferenceValue(texts[i]));
        }
        made.push_back(MadeTexts{later.token, std::move(later.keys), std::move(texts)});
    }
    bool clearAll = batch.clearAll;
    if (m_carried) {
        // A clear in this batch came after the failed changes and removes them anyway.
        if (!clearAll) {
            for (auto& [key, value] : m_carried->changes) changes.emplace(key, std::move(value));
            clearAll = m_carried->clearAll;
        }
        m_carried.reset();
    }

    std::string error;
    const bool ok = (m_database || Reopen()) && m_database->Write(clearAll, changes, error);
    if (!ok) {
        // Said once per spell of failures (a full disk fails every flush).
        if (m_database && !m_failing) {
            Log::Error(kTag, "Could not write the preference store " + m_name + ": " + error +
                                 "; the changes are kept in memory and written by a later flush");
        }
        if (m_database) m_failing = true;
        m_carried = Carried{clearAll, std::move(changes)};
        return false;
    }
    if (m_failing) Log::Info(kTag, "The preference store " + m_name + " is written again; the changes kept are saved");
    m_failing = false;
    return true;
}

// Only a store read whole may write again: the values in memory are then the file's
// plus this run's changes, which are exactly what the carried batches write.
bool PreferenceWriter::Reopen() {
    if (m_reopenFile.empty()) return false;
    PreferenceDatabase::OpenResult opened = PreferenceDatabase::Open(m_reopenFile);
    if (opened.failure != PreferenceDatabase::Failure::None) return false;
    m_database = std::move(opened.database);
    Log::Info(kTag, "The preference store " + m_name + " can be written again; this run's changes are saved");
    return true;
}

}  // namespace Engine
