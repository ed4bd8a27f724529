/*
 * Passes lines from callers to one worker thread through m_pending, which m_mutex guards together
 * with the two flags. Append queues a line, Run takes the whole queue as a batch, and Write puts
 * it in the file with the mutex released, so a slow disk does not hold up callers. m_wake tells
 * the worker of lines or of stopping; m_written tells waiting callers that a batch is done.
 */
#include "services/sdk/JsonLinesLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/json/JsonText.h"
#include "engine/log/Log.h"

namespace ZBSdk {
namespace {
constexpr std::string_view kTag = "JsonLinesLog";
}  // namespace

JsonLinesLog::JsonLinesLog(std::filesystem::path file) : m_file(std::move(file)) {
    // Started in the body, when the mutex, conditions and flags that Run uses are already
    // constructed.
    m_thread = std::thread([this] { Run(); });
}

JsonLinesLog::~JsonLinesLog() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    // Joining before the members are destroyed is required: the worker still uses them while it
    // writes the last batch.
    m_thread.join();
}

void JsonLinesLog::Append(Engine::Json::Object line) {
    bool first = false;
    {
        std::lock_guard lock(m_mutex);
        first = m_pending.empty();
        m_pending.push_back(std::move(line));
    }
    // Lines come seldom: the first of a batch wakes the worker, which otherwise sleeps.
    if (first) m_wake.notify_one();
}

void JsonLinesLog::WaitUntilWritten() {
    m_wake.notify_one();
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough, because Run empties it before writing; m_writing covers the
    // batch in progress.
    m_written.wait(lock, [this] { return m_pending.empty() && !m_writing; });
}

void JsonLinesLog::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_pending.empty(); });
        if (!m_pending.empty()) {
            std::vector<Engine::Json::Object> lines;
            // The swap leaves m_pending empty, so the next Append counts as the first of a new
            // batch and wakes the worker.
            lines.swap(m_pending);
            m_writing = true;
            lock.unlock();
            Write(lines);
            lock.lock();
            m_writing = false;
            m_written.notify_all();
            continue;
        }
        // Reached with an empty queue, so lines waiting when m_stopping was set are handled before
        // the thread ends.
        if (m_stopping) return;
    }
}

void JsonLinesLog::Write(const std::vector<Engine::Json::Object>& lines) {
    const int fd = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        Engine::Log::Error(kTag, "cannot open " + m_file.string() + ": " + std::generic_category().message(errno) +
                                     "; " + std::to_string(lines.size()) + " lines lost");
        return;
    }
    for (const Engine::Json::Object& object : lines) {
        std::string line = Engine::Json::Write(Engine::Json::Value(object));
        line.push_back('\n');
        const ssize_t written = ::write(fd, line.data(), line.size());
        if (written != static_cast<ssize_t>(line.size())) {
            Engine::Log::Error(kTag,
                               "cannot write to " + m_file.string() + ": " + std::generic_category().message(errno));
            break;
        }
    }
    ::close(fd);
}

}  // namespace ZBSdk
