/*
 * Runs JSON parsing on one background thread fed by a first-in, first-out queue. Decode queues a
 * job and wakes Run, which parses it and posts the ready flag through m_post. The mutex guards the
 * queue and the stop flag; a job's result is guarded by the ready flag instead.
 */
#include "backend/server/JsonDecodeWorker.h"

#include "engine/json/JsonText.h"

namespace ZBServer::Server {

JsonDecodeWorker::JsonDecodeWorker(MainThreadPoster post) : m_post(std::move(post)) {}

JsonDecodeWorker::~JsonDecodeWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

std::shared_ptr<JsonDecodeJob> JsonDecodeWorker::Decode(std::string text) {
    auto job = std::make_shared<JsonDecodeJob>();
    job->text = std::move(text);
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(job);
        // Checked under the lock, so concurrent first calls cannot start two threads.
        if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    }
    m_wake.notify_one();
    return job;
}

void JsonDecodeWorker::Run() {
    while (true) {
        std::shared_ptr<JsonDecodeJob> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Parsing happens outside the lock, so Decode can queue more text meanwhile.
        job->result = Engine::Json::Read(job->text, {Engine::Json::FloatMarker::DotOrLowerE});
        job->text.clear();
        // The job is handed back whole: the main thread reads it only once this ran.
        m_post([job] { job->ready = true; });
    }
}

}  // namespace ZBServer::Server
