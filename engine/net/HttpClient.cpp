#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/net/Utf8Text.h"

namespace Engine {
namespace {

constexpr std::string_view kTag = "Net";

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One call on the worker: the request, curl's handle and what has arrived so far.
struct Transfer {
    HttpClient::RequestId id = 0;
    HttpRequest request;
    std::string caFile;

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string received;
    HttpHeaders headers;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (headerList != nullptr) curl_slist_free_all(headerList);
    }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    transfer->received.append(data, size * count);
    return size * count;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        // A new status line: interim answers (100 Continue) and their headers are forgotten.
        transfer->headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        transfer->headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                       std::string(Trim(line.substr(colon + 1))));
    }
    return size * count;
}

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// A method, header or value that could start a line of its own would let its text
// write extra headers (or a second request) onto the wire.
bool IsSafeToSend(const HttpRequest& request, std::string& error) {
    const bool tokenMethod =
        !request.method.empty() && std::all_of(request.method.begin(), request.method.end(),
                                               [](char c) { return (c >= 'A' && c <= 'Z') || c == '-' || c == '_'; });
    if (!tokenMethod) {
        error = "The HTTP method '" + request.method + "' is not an upper-case token";
        return false;
    }
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
            error = "The header '" + name + "' holds a line break or a bad name";
            return false;
        }
    }
    return true;
}

// Sets every option of the call; false when curl refuses one (the error text says which).
bool Configure(Transfer& transfer, std::string& error) {
    if (!IsSafeToSend(transfer.request, error)) return false;
    transfer.easy = curl_easy_init();
    if (transfer.easy == nullptr) {
        error = "Cannot create a transfer";
        return false;
    }
    CURL* easy = transfer.easy;
    const HttpRequest& request = transfer.request;
    CURLcode result = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (result == CURLE_OK) result = curl_easy_setopt(easy, option, value);
    };

    set(CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_NOSIGNAL, 1L);
    // Taking out a call whose name look-up is under way (at quit) leaves the look-up to
    // end on its own thread instead of joining it, so the worker stops at once rather
    // than being left behind after the stop grace, and a closing game is not held up.
    set(CURLOPT_QUICK_EXIT, 1L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!transfer.caFile.empty()) set(CURLOPT_CAINFO, transfer.caFile.c_str());
    set(CURLOPT_USERAGENT, "lifepath");
    set(CURLOPT_WRITEFUNCTION, &OnBody);
    set(CURLOPT_WRITEDATA, &transfer);
    set(CURLOPT_HEADERFUNCTION, &OnHeader);
    set(CURLOPT_HEADERDATA, &transfer);
    if (request.timeout) set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout->count()));

    const std::string& method = request.method;
    if (method == "GET") {
        set(CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        set(CURLOPT_NOBODY, 1L);
    } else {
        if (method != "POST") set(CURLOPT_CUSTOMREQUEST, method.c_str());
        if (request.body || method == "POST") {
            // A POST without a body still says so (Content-Length: 0).
            const char* body = request.body ? request.body->c_str() : "";
            const auto size = static_cast<curl_off_t>(request.body ? request.body->size() : 0);
            set(CURLOPT_POSTFIELDSIZE_LARGE, size);
            set(CURLOPT_POSTFIELDS, body);
        }
    }

    for (const auto& [name, value] : request.headers) {
        const std::string line = name + ": " + value;
        transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
    }
    // Waiting for "100 Continue" only adds a round trip.
    transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
    // A body goes out with the caller's content type or none, never a guessed form type.
    const bool hasContentType = std::any_of(request.headers.begin(), request.headers.end(), [](const auto& header) {
        return strcasecmp(header.first.c_str(), "Content-Type") == 0;
    });
    if (!hasContentType) transfer.headerList = curl_slist_append(transfer.headerList, "Content-Type:");
    set(CURLOPT_HTTPHEADER, transfer.headerList);

    if (result != CURLE_OK) {
        error = curl_easy_strerror(result);
        return false;
    }
    return true;
}

// The host name of an http or https URL in lower case (names are matched without
// regard to case), or empty for any other URL.
std::string HostOf(const std::string& url) {
    CURLU* parsed = curl_url();
    if (parsed == nullptr) return {};
    std::string host;
    char* scheme = nullptr;
    char* part = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        (strcasecmp(scheme, "http") == 0 || strcasecmp(scheme, "https") == 0) &&
        curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = part;
    }
    curl_free(part);
    curl_free(scheme);
    curl_url_cleanup(parsed);
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

HttpResponse Finish(Transfer& transfer, CURLcode result) {
    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = status;
    response.text = DecodeUtf8Text(transfer.received);
    response.headers = std::move(transfer.headers);
    if (result != CURLE_OK) {
        response.error = curl_easy_strerror(result);
        if (transfer.errorBuffer[0] != '\0') {
            response.error += ": ";
            response.error += transfer.errorBuffer;
        }
    }
    return response;
}

}  // namespace

// How long a client being destroyed waits for its worker. Stopping is quick unless
// curl must first join a name look-up it started (a resolver that never answers holds
// it for its whole time-out, 5 s or more); then the worker is left to finish alone.
constexpr std::chrono::milliseconds kStopGrace{250};

// A call that has finished, waiting for Poll.
struct Finished {
    HttpClient::RequestId id = 0;
    HttpResponse response;
    std::string unresolvedHost;  // set when the host's name did not resolve
};

// Everything the worker thread shares with the owner. The thread holds it too, so a
// worker left behind at shutdown still has it until it ends.
struct HttpClient::Worker {
    CURLM* multi = nullptr;

    mutable std::mutex mutex;
    std::condition_variable completedChanged;
    std::condition_variable ended;
    bool stopping = false;
    bool running = true;
    std::vector<std::unique_ptr<Transfer>> incoming;
    std::vector<RequestId> cancelled;
    std::deque<Finished> completed;

    // Touched by the worker thread only.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;

    Worker() {
        InitialiseCurlOnce();
        multi = curl_multi_init();  // NOLINT(cppcoreguidelines-prefer-member-initializer): after the global init
        assert(multi != nullptr && "curl_multi_init failed: out of memory");
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Runs on whichever thread lets go of the worker last, after Run has returned.
    ~Worker() { curl_multi_cleanup(multi); }

    void RequestStop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
    }

    void MarkEnded() {
        {
            std::lock_guard lock(mutex);
            running = false;
        }
        ended.notify_all();
    }

    bool WaitEnded(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex);
        return ended.wait_for(lock, timeout, [this] { return !running; });
    }

    void Post(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(transfer));
        }
        curl_multi_wakeup(multi);
    }

    void PostCancel(RequestId id) {
        {
            std::lock_guard lock(mutex);
            cancelled.push_back(id);
        }
        curl_multi_wakeup(multi);
    }

    void Complete(RequestId id, HttpResponse response, std::string unresolvedHost = {}) {
        {
            std::lock_guard lock(mutex);
            completed.push_back(Finished{id, std::move(response), std::move(unresolvedHost)});
        }
        completedChanged.notify_all();
    }

    void Start(std::unique_ptr<Transfer> transfer) {
        std::string error;
        if (!Configure(*transfer, error)) {
            HttpResponse response;
            response.error = error;
            Complete(transfer->id, std::move(response));
            return;
        }
        if (const CURLMcode added = curl_multi_add_handle(multi, transfer->easy); added != CURLM_OK) {
            HttpResponse response;
            response.error = curl_multi_strerror(added);
            Complete(transfer->id, std::move(response));
            return;
        }
        CURL* easy = transfer->easy;
        active.emplace(easy, std::move(transfer));
    }

    void Abort(RequestId id) {
        for (auto it = active.begin(); it != active.end(); ++it) {
            if (it->second->id == id) {
                curl_multi_remove_handle(multi, it->first);
                active.erase(it);
                return;
            }
        }
    }

    void Run() {
        while (true) {
            std::vector<std::unique_ptr<Transfer>> starting;
            std::vector<RequestId> aborting;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                starting.swap(incoming);
                aborting.swap(cancelled);
            }
            for (auto& transfer : starting) Start(std::move(transfer));
            for (const RequestId id : aborting) Abort(id);

            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                CURL* easy = message->easy_handle;
                const CURLcode result = message->data.result;
                auto node = active.extract(easy);
                curl_multi_remove_handle(multi, easy);
                if (node.empty()) continue;
                Transfer& transfer = *node.mapped();
                std::string unresolvedHost;
                if (result == CURLE_COULDNT_RESOLVE_HOST) unresolvedHost = HostOf(transfer.request.url);
                Complete(transfer.id, Finish(transfer, result), std::move(unresolvedHost));
            }
            // Sleeps until a socket is ready, curl's own timers are due or Post wakes us.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Here, not in the destructor: taking out a call that is still looking up its
        // host joins curl's resolver, and only this thread may be kept waiting for it.
        for (auto& [easy, transfer] : active) curl_multi_remove_handle(multi, easy);
        active.clear();
    }
};

HttpClient::HttpClient()
    : m_worker(std::make_shared<Worker>()), m_clock([] { return std::chrono::steady_clock::now(); }) {
    m_thread = std::thread([worker = m_worker] {
        worker->Run();
        worker->MarkEnded();
    });
}

HttpClient::~HttpClient() {
    m_worker->RequestStop();
    if (m_worker->WaitEnded(kStopGrace)) {
        m_thread.join();
        return;
    }
    Log::Info(kTag, "a call is still looking up its server's name; quitting without waiting for it");
    m_thread.detach();
}

void HttpClient::SetCaFile(std::filesystem::path path) {
    m_caFile = std::move(path);
}

const std::filesystem::path& HttpClient::CaFile() const {
    return m_caFile;
}

void HttpClient::SetClock(Clock clock) {
    m_clock = std::move(clock);
}

const HttpClient::Unresolved* HttpClient::RememberedFailure(const HttpRequest& request) {
    if (m_unresolved.empty()) return nullptr;
    const std::string host = HostOf(request.url);
    const auto it = host.empty() ? m_unresolved.end() : m_unresolved.find(host);
    if (it == m_unresolved.end()) return nullptr;
    if (m_clock() >= it->second.until) {
        m_unresolved.erase(it);
        return nullptr;
    }
    return &it->second;
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Completion completion) {
    const RequestId id = m_nextId++;
    m_completions.emplace(id, std::move(completion));
    std::string unsafe;
    if (const Unresolved* failure = RememberedFailure(request); failure && IsSafeToSend(request, unsafe)) {
        // Answered without the worker, and still only in a later Poll.
        HttpResponse response;
        response.error = failure->error;
        m_worker->Complete(id, std::move(response));
        return id;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->request = std::move(request);
    transfer->caFile = m_caFile.string();
    m_worker->Post(std::move(transfer));
    return id;
}

bool HttpClient::Cancel(RequestId id) {
    if (m_completions.erase(id) == 0) return false;
    m_worker->PostCancel(id);
    return true;
}

std::size_t HttpClient::Poll() {
    // Most frames nothing finished: answer that without building the list (a deque
    // allocates even when empty).
    {
        std::lock_guard lock(m_worker->mutex);
        if (m_worker->completed.empty()) return 0;
    }
    std::deque<Finished> ready;
    {
        std::lock_guard lock(m_worker->mutex);
        ready.swap(m_worker->completed);
    }
    // Remembered before any completion runs, so a retry sent from one is answered at once.
    for (const Finished& finished : ready) {
        if (finished.unresolvedHost.empty()) continue;
        m_unresolved[finished.unresolvedHost] = Unresolved{finished.response.error, m_clock() + kUnresolvedMemory};
    }
    std::size_t delivered = 0;
    for (auto& [id, response, unresolvedHost] : ready) {
        const auto it = m_completions.find(id);
        if (it == m_completions.end()) continue;  // cancelled after it finished
        Completion completion = std::move(it->second);
        m_completions.erase(it);
        ++delivered;
        if (!completion) continue;
        try {
            completion(response);
        } catch (const std::exception& error) {
            Log::Error(kTag, std::string("HttpClient: a completion threw: ") + error.what());
        } catch (...) {
            Log::Error(kTag, "HttpClient: a completion threw an unknown exception");
        }
    }
    return delivered;
}

std::size_t HttpClient::PendingCount() const {
    return m_completions.size();
}

bool HttpClient::WaitForCompleted(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_worker->mutex);
    return m_worker->completedChanged.wait_for(lock, timeout, [this] { return !m_worker->completed.empty(); });
}

}  // namespace Engine
