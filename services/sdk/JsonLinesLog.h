#pragma once
// An append-only log of JSON lines, written by a worker thread so the caller only
// appends to memory. Each line reaches the file with one write (O_APPEND), so two
// logs on the same file never interleave inside a line. Destroying the log writes
// what is still waiting.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/JsonValue.h"

namespace ZBSdk {

class JsonLinesLog {
public:
    explicit JsonLinesLog(std::filesystem::path file);
    ~JsonLinesLog();
    JsonLinesLog(const JsonLinesLog&) = delete;
    JsonLinesLog& operator=(const JsonLinesLog&) = delete;

    void Append(Engine::Json::Object line);
    // Blocks until every appended line is in the file (tests).
    void WaitUntilWritten();
    const std::filesystem::path& File() const { return m_file; }

private:
    void Run();
    void Write(const std::vector<Engine::Json::Object>& lines);

    std::filesystem::path m_file;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_written;
    std::vector<Engine::Json::Object> m_pending;
    bool m_writing = false;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace ZBSdk
