#include "services/analytics/AnalyticLocalStorage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <system_error>

#include "backend/io/SyncedFile.h"
#include "engine/log/Log.h"
#include "services/analytics/AnalyticPage.h"

namespace ZBAnalytics {
namespace {
constexpr std::string_view kTag = "AnalyticLocalStorage";
constexpr unsigned kFileMode = 0600;
// A page is one batch written by the worker; anything far larger was not written by us.
constexpr std::size_t kMaxPageBytes = std::size_t{16} * 1024 * 1024;

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string IdOf(const Engine::Json::Object& event, const std::string& key) {
    const Engine::Json::Value* id = event.Find(key);
    const std::string* text = id ? id->AsString() : nullptr;
    return text ? *text : std::string("(none)");
}
}  // namespace

AnalyticLocalStorage::AnalyticLocalStorage(Options options, MainThreadPoster post, Sender send)
    : m_options(std::move(options)), m_post(std::move(post)), m_send(std::move(send)) {
    m_jitter.seed(m_options.jitterSeed != 0 ? m_options.jitterSeed : std::random_device{}());
    std::error_code error;
    std::filesystem::create_directories(m_options.folder, error);
    for (const auto& [index, path] : ListPages()) m_nextPage = std::max(m_nextPage, index + 1);
    m_thread = std::thread([this] { Run(); });
}

AnalyticLocalStorage::~AnalyticLocalStorage() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void AnalyticLocalStorage::Append(Engine::Json::Object event) {
    Append(std::make_shared<const Engine::Json::Object>(std::move(event)));
}

void AnalyticLocalStorage::Append(std::shared_ptr<const Engine::Json::Object> event) {
    {
        std::lock_guard lock(m_mutex);
        m_pending.push_back(std::move(event));
        m_writeFailed = false;  // a new event tries a failed page again
    }
    // No wake-up here: the next Update wakes the worker, so recording stays a memory append.
    m_unannounced = true;
}

void AnalyticLocalStorage::WaitUntilWritten() {
    std::unique_lock lock(m_mutex);
    m_writeFailed = false;
    m_wake.notify_one();
    // A write that fails again ends the wait too: the events stay in memory for the
    // next try, and waiting for a disk that refuses would never end.
    m_written.wait(lock, [this] { return (m_pending.empty() || m_writeFailed) && !m_writing; });
}

void AnalyticLocalStorage::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Woken for everything it waits for (Update after an append, a wait, a job, the
        // end), so it sleeps between them instead of looking on its own.
        m_wake.wait(lock, [this] { return m_stopping || Writable() || !m_jobs.empty(); });
        if (Writable()) {
            Pending events;
            events.swap(m_pending);
            m_writing = true;
            lock.unlock();
            WritePending(std::move(events));
            lock.lock();
            m_writing = false;
            m_written.notify_all();
            continue;  // what came in meanwhile is written before any job runs
        }
        if (!m_jobs.empty()) {
            std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
            continue;
        }
        if (m_stopping) {
            // One last try for what a failed write kept, then the worker ends either way.
            if (m_pending.empty() || m_lastTry) return;
            m_lastTry = true;
            m_writeFailed = false;
        }
    }
}

bool AnalyticLocalStorage::Writable() const {
    return !m_pending.empty() && !m_writeFailed;
}

void AnalyticLocalStorage::WritePending(Pending events) {
    Engine::Json::Array page;
    page.reserve(events.size());
    for (const auto& event : events) page.emplace_back(*event);
    const std::filesystem::path file = m_options.folder / (m_options.prefix + std::to_string(m_nextPage));
    std::string error;
    // A page that cannot be written stays in memory and is tried again with the next event.
    if (!ZBServer::IO::ReplaceFileAtomically(file, Bytes(EncodePage(page)), kFileMode, error)) {
        Engine::Log::Error(kTag, "cannot write an analytics page, " + std::to_string(page.size()) +
                                     " events kept in memory: " + error);
        std::lock_guard lock(m_mutex);
        const bool newerEvents = !m_pending.empty();
        for (auto& later : m_pending) events.push_back(std::move(later));
        m_pending = std::move(events);
        // Tried again once more events come (or someone waits), not in a loop against a
        // disk that refuses.
        m_writeFailed = !newerEvents;
        return;
    }
    ++m_nextPage;
    for (const Engine::Json::Value& value : page) {
        Engine::Log::Debug(kTag, "event " + IdOf(*value.AsObject(), m_options.idKey) + " on disk");
    }
}

std::vector<std::pair<std::uint64_t, std::filesystem::path>> AnalyticLocalStorage::ListPages() const {
    std::vector<std::pair<std::uint64_t, std::filesystem::path>> pages;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_options.folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= m_options.prefix.size() || name.compare(0, m_options.prefix.size(), m_options.prefix) != 0) {
            continue;
        }
        const std::string_view digits = std::string_view(name).substr(m_options.prefix.size());
        std::uint64_t index = 0;
        const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // "cached_analytics_3.tmp", "... .damaged": not pages.
        if (status != std::errc() || end != digits.data() + digits.size()) continue;
        pages.emplace_back(index, entry.path());
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

std::size_t AnalyticLocalStorage::PagesOnDisk() const {
    return ListPages().size();
}

AnalyticLocalStorage::LoadedBatch AnalyticLocalStorage::LoadBatch() {
    LoadedBatch batch;
    for (const auto& [index, path] : ListPages()) {
        if (batch.events.size() >= m_options.batchSize) {
            batch.more = true;
            break;
        }
        std::string error;
        std::optional<std::vector<std::uint8_t>> bytes = ZBServer::IO::ReadWholeFile(path, kMaxPageBytes, error);
        PageContents contents;
        if (bytes) {
            contents = DecodePage(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        } else {
            contents.error = error;
        }
        if (!contents.events) {
            std::filesystem::path aside = path;
            aside += ".damaged";
            std::error_code renameError;
            std::filesystem::rename(path, aside, renameError);
            Engine::Log::Error(kTag, "damaged analytics page " + path.filename().string() + " (" + contents.error +
                                         "), kept aside as " + aside.filename().string() + " and skipped");
            continue;
        }
        for (Engine::Json::Value& event : *contents.events) batch.events.push_back(std::move(event));
        batch.pages.push_back(path);
    }
    return batch;
}

void AnalyticLocalStorage::RequestUpload() {
    if (m_state != State::Idle) return;
    m_state = State::Loading;
    const std::uint64_t generation = ++m_generation;
    {
        std::lock_guard lock(m_mutex);
        m_jobs.emplace_back([this, generation] {
            LoadedBatch batch = LoadBatch();
            m_post([this, generation, alive = std::weak_ptr<const int>(m_alive),
                    batch = std::make_shared<LoadedBatch>(std::move(batch))]() mutable {
                if (!alive.expired()) OnLoaded(generation, std::move(*batch));
            });
        });
    }
    m_wake.notify_one();
}

void AnalyticLocalStorage::OnLoaded(std::uint64_t generation, LoadedBatch batch) {
    if (generation != m_generation || m_state != State::Loading) return;
    if (batch.pages.empty()) {
        m_state = State::Idle;
        return;
    }
    if (batch.events.empty()) {  // pages holding empty arrays: nothing to send
        OnAnswer(generation, true, std::move(batch.pages), batch.more);
        return;
    }
    m_state = State::Sending;
    m_answerDeadline = m_now + m_options.answerTimeoutSeconds;
    auto pages = std::make_shared<std::vector<std::filesystem::path>>(std::move(batch.pages));
    const bool more = batch.more;
    m_send(batch.events, [this, generation, pages, more, alive = std::weak_ptr<const int>(m_alive)](bool ok) {
        if (!alive.expired()) OnAnswer(generation, ok, *pages, more);
    });
}

void AnalyticLocalStorage::OnAnswer(std::uint64_t generation, bool ok, std::vector<std::filesystem::path> pages,
                                    bool more) {
    if (generation != m_generation || (m_state != State::Sending && m_state != State::Loading)) return;
    if (!ok) {
        Failed();
        return;
    }
    m_failures = 0;
    m_state = State::Loading;  // busy until the confirmed pages are gone
    {
        std::lock_guard lock(m_mutex);
        m_jobs.emplace_back([this, generation, pages = std::move(pages), more] {
            for (const std::filesystem::path& page : pages) {
                std::error_code error;
                std::filesystem::remove(page, error);
                if (error)
                    Engine::Log::Warning(kTag, "cannot remove sent page " + page.string() + ": " + error.message());
            }
            std::string syncError;
            ZBServer::IO::SyncDirectory(m_options.folder, syncError);
            m_post([this, generation, more, alive = std::weak_ptr<const int>(m_alive)] {
                if (alive.expired() || generation != m_generation) return;
                m_state = State::Idle;
                if (more) RequestUpload();
            });
        });
    }
    m_wake.notify_one();
}

double AnalyticLocalStorage::RetryDelay(int failures, double first, double max) {
    if (failures <= 0) return 0.0;
    const double delay = first * std::pow(2.0, std::min(failures - 1, 30));
    return std::min(delay, max);
}

void AnalyticLocalStorage::Failed() {
    ++m_failures;
    ++m_generation;  // a late answer to this attempt counts for nothing
    std::uniform_real_distribution<double> jitter(0.5, 1.5);
    const double delay =
        RetryDelay(m_failures, m_options.firstRetrySeconds, m_options.maxRetrySeconds) * jitter(m_jitter);
    m_retryAt = m_now + delay;
    m_state = State::Waiting;
    Engine::Log::Info(kTag, "analytics upload failed (" + std::to_string(m_failures) + " in a row), next try in " +
                                std::to_string(delay) + " s");
}

void AnalyticLocalStorage::Update(double nowSeconds) {
    m_now = nowSeconds;
    // Only when there is something to write: waking the worker on every frame for
    // nothing costs two context switches a frame.
    if (m_unannounced) {
        m_unannounced = false;
        m_wake.notify_one();
    }
    if (m_state == State::Sending && m_now >= m_answerDeadline) {
        Engine::Log::Info(kTag, "analytics upload unanswered");
        Failed();
    }
    if (m_state == State::Waiting && m_now >= m_retryAt) {
        m_state = State::Idle;
        RequestUpload();
    }
}

}  // namespace ZBAnalytics
