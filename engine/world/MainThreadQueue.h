#pragma once
// Work posted from any thread to run on the main thread; the world drains it once per
// Tick. An exception thrown by posted work is logged and the rest still runs.

#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs what was posted before the call; work posted meanwhile waits for the next drain.
    void Drain();
    bool Empty() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_pending;
};

}  // namespace Engine
