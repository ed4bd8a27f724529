#pragma once
// The main-thread queue of the analytics tests: work the storage's worker posts waits
// here until the test runs it, so the test thread plays the main thread.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace AnalyticsTests {

class PostedWork {
public:
    std::function<void(std::function<void()>)> Poster() {
        return [this](std::function<void()> work) {
            std::lock_guard lock(m_mutex);
            m_work.push_back(std::move(work));
            m_posted.notify_all();
        };
    }

    // Runs what is posted; waits (without a time limit the worker always meets) for at
    // least one piece of work.
    void RunNext() {
        std::vector<std::function<void()>> work;
        {
            std::unique_lock lock(m_mutex);
            m_posted.wait(lock, [this] { return !m_work.empty(); });
            work.swap(m_work);
        }
        for (const std::function<void()>& item : work) item();
    }

    // Runs posted work until `done` holds.
    template <typename Condition>
    void RunUntil(Condition done) {
        while (!done()) RunNext();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::vector<std::function<void()>> m_work;
};

}  // namespace AnalyticsTests
