/*
 * Hands callables from any thread to the one that drains them: Post appends under the mutex, and
 * Drain takes the whole list and runs it in posting order.
 */
#include "engine/world/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"

namespace Engine {

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(m_mutex);
    m_pending.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(m_mutex);
        // Running the batch after the lock is released lets work call Post itself without
        // deadlocking on the non-recursive mutex.
        batch.swap(m_pending);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& error) {
            Log::Error("World", std::string("posted main-thread work threw: ") + error.what());
        } catch (...) {
            Log::Error("World", "posted main-thread work threw a non-standard exception");
        }
    }
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(m_mutex);
    return m_pending.empty();
}

}  // namespace Engine
