#pragma once
// Decodes answer bodies as JSON on a worker thread, so a large answer never stalls a
// frame. The caller (a frame routine) hands over the text and waits until the job is
// ready; the job becomes ready on the main thread, through the poster given at
// construction (the world's main-thread queue), so the routine reads the result on
// the thread that owns it.
//
//   const std::shared_ptr<JsonDecodeJob> job = worker.Decode(std::move(text));
//   const JsonDecodeJob* waiting = job.get();
//   co_await Engine::WaitUntil{[waiting] { return waiting->ready; }};
//   if (job->result) ...
//
// Destroying the worker drops the jobs not yet started and waits for the one in
// progress; a dropped job never becomes ready.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/json/JsonValue.h"

namespace ZBServer::Server {

struct JsonDecodeJob {
    std::string text;
    std::optional<Engine::Json::Value> result;  // nothing when the text is not JSON
    bool ready = false;                         // set on the main thread
};

class JsonDecodeWorker {
public:
    using MainThreadPoster = std::function<void(std::function<void()>)>;

    explicit JsonDecodeWorker(MainThreadPoster post);
    ~JsonDecodeWorker();
    JsonDecodeWorker(const JsonDecodeWorker&) = delete;
    JsonDecodeWorker& operator=(const JsonDecodeWorker&) = delete;

    std::shared_ptr<JsonDecodeJob> Decode(std::string text);

private:
    void Run();

    MainThreadPoster m_post;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<JsonDecodeJob>> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;  // started on first use
};

}  // namespace ZBServer::Server
