/*
 * Runs the HTTPS server and leads each request to its handler. Start prepares the files, the
 * database and the seed, then binds the port and starts a listener thread; Stop undoes this in
 * reverse. Ordinary calls pass through HandleCall, which looks for a fault, lets the dispatcher
 * work out the answer and renders it to the wire. Admin and record stream calls have routes of
 * their own. The handlers share the fault switches and the core held in Impl, so these must
 * outlive the server's threads.
 */
#include "app/backend/ReferenceBackend.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "app/backend/BackendCore.h"
#include "app/backend/BackendJson.h"
#include "app/backend/CertificateStore.h"
#include "app/backend/ConnectionThreads.h"
#include "app/backend/LevelSeed.h"
#include "app/backend/Loopback.h"
#include "app/backend/RecordStream.h"
#include "app/backend/ServerTime.h"
#include "app/backend/endpoints/AdminPlayers.h"
#include "engine/log/Log.h"

namespace RefBackend {
namespace {

constexpr std::string_view kTag = "Backend";
constexpr const char* kHost = "127.0.0.1";
constexpr const char* kJson = "application/json";
// 8 MiB, or 8388608 bytes; httplib refuses a larger body itself, before a handler sees it.
constexpr std::size_t kLargestBody = 8u << 20;
// httplib listens with a queue of 5: a burst of clients would overflow it, and each
// one turned away waits a second for its connect to be retried.
constexpr int kListenBacklog = 1024;

void Send(httplib::Response& res, const WireAnswer& wire) {
    res.status = wire.httpStatus;
    res.set_content(wire.body, kJson);
}

void SendAdmin(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_content(ToJsonText(body), kJson);
}

// Ends the connection under the call: the client gets no status line at all.
void DropConnection(const httplib::Request& req) {
    // The socket is shut down and not closed, because httplib still owns the descriptor and closes
    // it later. Closing it here could free the number for another connection, which that later
    // close would then hit.
    const int fd = req.ssl != nullptr ? SSL_get_fd(req.ssl) : -1;
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

// Announces the whole body, sends its first half and then breaks off.
void SendTruncated(httplib::Response& res, WireAnswer wire) {
    // httplib calls the provider after this function has returned, so the lambda shares ownership
    // of the body.
    auto body = std::make_shared<std::string>(std::move(wire.body));
    res.status = wire.httpStatus;
    res.set_content_provider(body->size(), kJson,
                             [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 // With a body of 101 bytes the header announces 101 and half is
                                 // 50: the first call writes at most 50 bytes, and the call at
                                 // offset 50 returns false.
                                 const std::size_t half = body->size() / 2;
                                 if (offset >= half) return false;  // closes the connection with the rest unsent
                                 sink.write(body->data() + offset, std::min(length, half - offset));
                                 return true;
                             });
}

// httplib's worker interface over ConnectionThreads.
class ConnectionTaskQueue final : public httplib::TaskQueue {
public:
    explicit ConnectionTaskQueue(std::size_t maxThreads) : m_threads(maxThreads) {}
    void enqueue(std::function<void()> job) override { m_threads.Enqueue(std::move(job)); }
    void shutdown() override { m_threads.Shutdown(); }

private:
    ConnectionThreads m_threads;
};

nlohmann::json FaultList(const FaultSwitches& faults) {
    // Made an array explicitly, so that no faults are listed as [] and not as null.
    nlohmann::json list = nlohmann::json::array();
    for (const Fault& fault : faults.List()) list.push_back(ToJson(fault));
    return {{"faults", list}};
}

}  // namespace

// Members are destroyed in reverse order. The core holds a pointer to the call log, so the log has
// to stay declared before it.
struct ReferenceBackend::Impl {
    BackendOptions options;
    FaultSwitches faults;
    CallLog calls;
    CertificateFiles certificate;
    std::unique_ptr<BackendCore> core;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread listener;
    // Set by the listener thread and read by the starting thread, hence atomic.
    std::atomic<bool> listenerDone{false};
    int port = 0;
    // A copy of the descriptor number that httplib owns; it is not closed here.
    int listeningSocket = -1;

    bool Prepare();
    bool Listen();
    void Route();
    void HandleCall(const httplib::Request& req, httplib::Response& res);
    void HandleAdmin(const httplib::Request& req, httplib::Response& res);
    void HandleAdminPlayer(const httplib::Request& req, httplib::Response& res);
};

// Does everything that can fail before a port is opened. The order matters: the certificate and
// the database live in the data folder, and the core needs the open database before the settings
// and the seed can be loaded into it.
bool ReferenceBackend::Impl::Prepare() {
    std::error_code error;
    std::filesystem::create_directories(options.dataDir, error);
    if (error || !std::filesystem::is_directory(options.dataDir)) {
        Engine::Log::Error(kTag, "ReferenceBackend: cannot make the data folder '" + options.dataDir.string() + "'");
        return false;
    }
    auto files = LoadOrCreateCertificate(options.dataDir);
    if (!files) return false;
    certificate = std::move(*files);

    std::unique_ptr<Database> database = Database::Open(options.dataDir / "backend.sqlite");
    if (!database) return false;
    core = std::make_unique<BackendCore>(std::move(database), options.settingsFile, &calls);
    // A settings file that cannot be read at start is reported; the database's settings stay served.
    core->Settings().Refresh(EpochMillis());

    // An empty seed path means no seeding, but a seed that was asked for and cannot be loaded
    // fails the start.
    if (!options.seedFile.empty() &&
        !SyncLevelSeed(options.seedFile, core->Storage(), core->Documents(), EpochMillis())) {
        return false;
    }
    for (const Fault& fault : options.faults) faults.Add(fault);
    return true;
}

// Configures the server completely before binding, binds before the listener thread exists, and
// returns true only once the loop runs. On failure it leaves a half-built server behind, which
// Start clears through Stop.
bool ReferenceBackend::Impl::Listen() {
    const std::string certificateFile = certificate.certificate.string();
    const std::string keyFile = certificate.privateKey.string();
    // httplib runs this callback inside the constructor, so capturing the two local paths by
    // reference is enough. A false result shows up as is_valid() being false.
    server = std::make_unique<httplib::SSLServer>([&](SSL_CTX& context) {
        SSL_CTX_set_min_proto_version(&context, TLS1_2_VERSION);
        SSL_CTX_set_options(&context, SSL_OP_NO_COMPRESSION);
        return SSL_CTX_use_certificate_chain_file(&context, certificateFile.c_str()) == 1 &&
               SSL_CTX_use_PrivateKey_file(&context, keyFile.c_str(), SSL_FILETYPE_PEM) == 1 &&
               SSL_CTX_check_private_key(&context) == 1;
    });
    if (!server->is_valid()) {
        Engine::Log::Error(kTag, "ReferenceBackend: TLS set-up failed with '" + certificateFile + "'");
        return false;
    }
    server->set_payload_max_length(kLargestBody);
    // One call per connection. HTTP clients silently resend a call whose reused
    // connection closes before any answer, which would hide a dropped connection.
    server->set_keep_alive_max_count(1);
    // A connection that never sends (or never finishes) its call holds only its own
    // thread, and only until these run out; everyone else is served at once.
    const ConnectionLimits& limits = options.limits;
    server->set_read_timeout(limits.readTimeout);
    server->set_write_timeout(limits.writeTimeout);
    server->set_keep_alive_timeout(static_cast<time_t>(limits.idleTimeout.count()));
    const std::size_t threads = limits.threads;
    // httplib takes ownership of the queue it is handed.
    server->new_task_queue = [threads]() -> httplib::TaskQueue* { return new ConnectionTaskQueue(threads); };
    Route();
    // Runs while the socket is being bound, which is how listeningSocket is known by the time the
    // backlog is raised below.
    server->set_socket_options([this](int fd) {
        // SO_REUSEADDR only (httplib's default also sets SO_REUSEPORT): a second backend
        // on the same port must fail to start, not quietly share the calls.
        int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listeningSocket = fd;
    });

    // Port 0 lets the system pick a free port, and the picked number is kept for Port() and
    // BaseUrl(). A fixed port is either bound as asked or reported as -1, so one test covers both
    // ways.
    if (options.port == 0) {
        port = server->bind_to_any_port(kHost);
    } else {
        port = server->bind_to_port(kHost, options.port) ? options.port : -1;
    }
    if (port <= 0) {
        Engine::Log::Error(
            kTag, "ReferenceBackend: cannot listen on " + std::string(kHost) + ":" + std::to_string(options.port));
        return false;
    }
    // The bind call has already started listening with httplib's short queue; calling listen again
    // on the same socket raises the limit.
    if (listeningSocket >= 0) ::listen(listeningSocket, kListenBacklog);
    std::signal(SIGPIPE, SIG_IGN);
    // Cleared before the thread starts, since a value left from an earlier run would end the wait
    // below at once.
    listenerDone = false;
    listener = std::thread([this] {
        server->listen_after_bind();
        listenerDone = true;
    });
    // stop() is lost on a server whose loop has not begun yet, so Start returns only
    // once it has.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Ends early when the loop has already returned, so a failed listen does not cost the full ten
    // seconds.
    while (!server->is_running() && !listenerDone && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!server->is_running()) {
        Engine::Log::Error(kTag, "ReferenceBackend: the server did not start listening");
        return false;
    }
    return true;
}

// httplib tries the patterns of a method in the order they were added, so the catch-all patterns
// must stay last or they would swallow the admin and stream paths. A method without a route of its
// own, such as PUT on /admin/faults, falls through to HandleCall.
void ReferenceBackend::Impl::Route() {
    auto admin = [this](const httplib::Request& req, httplib::Response& res) { HandleAdmin(req, res); };
    server->Get("/admin/faults", admin).Post("/admin/faults", admin).Delete("/admin/faults", admin);
    auto adminPlayer = [this](const httplib::Request& req, httplib::Response& res) { HandleAdminPlayer(req, res); };
    server->Get("/admin/players/([^/]+)", adminPlayer)
        .Post("/admin/players/([^/]+)", adminPlayer)
        .Delete("/admin/players/([^/]+)", adminPlayer);
    server->Post("/stream/records", [this](const httplib::Request& req, httplib::Response& res) {
        // A status fault answers with the bare status and stores nothing.
        if (const auto fault = faults.Take("stream/records"); fault && fault->kind == FaultKind::Status) {
            res.status = fault->status;
            return;
        }
        const StreamAnswer answer = StoreRecordStream(core->Storage(), req.body, EpochMillis());
        res.status = answer.status;
        res.set_content(answer.message, "text/plain");
    });
    auto call = [this](const httplib::Request& req, httplib::Response& res) { HandleCall(req, res); };
    server->Get(".*", call).Post(".*", call).Put(".*", call).Patch(".*", call).Delete(".*", call);
}

void ReferenceBackend::Impl::HandleAdmin(const httplib::Request& req, httplib::Response& res) {
    // Unsigned, so only this machine may use it.
    if (!IsLoopbackAddress(req.remote_addr)) {
        return SendAdmin(res, 403, {{"status", 403}, {"message", "Admin calls are taken from loopback only"}});
    }
    if (req.method == "DELETE") {
        faults.Clear();
    } else if (req.method == "POST") {
        std::string error;
        // The whole list is parsed before the first fault is added, so a list with an error
        // changes no switch.
        auto parsed = ParseFaultList(req.body, error);
        if (!parsed) return SendAdmin(res, 400, {{"status", 400}, {"message", error}});
        for (Fault& fault : *parsed) faults.Add(std::move(fault));
    }
    // GET, POST and DELETE all end here and answer with the switches as they now stand.
    SendAdmin(res, 200, FaultList(faults));
}

void ReferenceBackend::Impl::HandleAdminPlayer(const httplib::Request& req, httplib::Response& res) {
    if (!IsLoopbackAddress(req.remote_addr)) {
        return SendAdmin(res, 403, {{"status", 403}, {"message", "Admin calls are taken from loopback only"}});
    }
    // Group 1 of the route pattern is the player id, one path segment without a slash.
    const AdminAnswer answer = HandlePlayerExtras(core->Extras(), req.method, req.matches[1].str(), req.body);
    SendAdmin(res, answer.status, answer.body);
}

// Faults act at two points. Status, Condition and Drop answer before the dispatcher runs, so the
// call has no effect on stored data. Delay, Malformed and Truncated let the call run in full, and
// the last two then spoil its answer, so a client that retries meets data its first call may
// already have changed.
void ReferenceBackend::Impl::HandleCall(const httplib::Request& req, httplib::Response& res) {
    const auto target = ParseRequestTarget(req.target);
    if (!target) return Send(res, Render(Answer::Error(400, "The request target has a broken escape"), EpochMillis()));
    const auto route = core->Dispatcher().Resolve(target->segments);
    // Faults are looked up by endpoint name; a path that resolves to no endpoint is looked up by
    // the path itself, so a fault can be set there too.
    const std::string endpoint = route ? std::string(route->endpoint->Name()) : target->Path();

    const auto fault = faults.Take(endpoint);
    if (fault) {
        Engine::Log::Info(kTag, req.method + " " + target->Path() + ": fault " + ToJsonText(ToJson(*fault)));
        // The delay belongs to no single kind: a Status or Drop fault with a delay waits first as
        // well.
        if (fault->delay.count() > 0) std::this_thread::sleep_for(fault->delay);
        switch (fault->kind) {
            case FaultKind::Status:
                return Send(res, Render(Answer::Error(fault->status, fault->message), EpochMillis()));
            case FaultKind::Condition: {
                WireAnswer wire = Render(Answer::Failure(fault->status, fault->message), EpochMillis());
                // The failure's own status is rendered into the answer, then the HTTP status is
                // set separately, so the two can differ.
                wire.httpStatus = fault->httpStatus;
                return Send(res, wire);
            }
            case FaultKind::Drop:
                DropConnection(req);
                // httplib still tries to write an answer to the socket that was shut down. That
                // write fails, and the client does not see this status.
                res.status = 500;
                return;
            case FaultKind::Delay:
            case FaultKind::Malformed:
            case FaultKind::Truncated:
                break;
        }
    }

    const Answer answer = route ? core->Dispatcher().Dispatch(req.method, *target, *route, req.body, EpochMillis())
                                : Answer::Error(404, "No endpoint '" + target->Path() + "'");
    WireAnswer wire = Render(answer, EpochMillis());
    if (fault && fault->kind == FaultKind::Malformed) {
        // Cut before the length is announced: a body of 101 bytes goes out as a complete HTTP
        // answer of 50 bytes whose JSON breaks off. Truncated keeps the full length in the header
        // and fails at the transport level instead.
        wire.body.resize(wire.body.size() / 2);
    } else if (fault && fault->kind == FaultKind::Truncated) {
        return SendTruncated(res, std::move(wire));
    }
    Send(res, wire);
}

ReferenceBackend::ReferenceBackend(BackendOptions options) : m_impl(std::make_unique<Impl>()) {
    m_impl->options = std::move(options);
}

ReferenceBackend::~ReferenceBackend() {
    Stop();
}

// A second call while running changes nothing and returns true. When either step fails, Stop
// clears what was built so far, so a later Start begins without an old server or core.
bool ReferenceBackend::Start() {
    if (IsRunning()) return true;
    if (!m_impl->Prepare() || !m_impl->Listen()) {
        Stop();
        return false;
    }
    return true;
}

// The order is needed: the loop is told to end, its thread is joined, and only then are the server
// and the core its handlers use destroyed. Each step copes with a part that was never made, so
// calling it twice or after a failed Start does no harm.
void ReferenceBackend::Stop() {
    if (m_impl->server) m_impl->server->stop();
    if (m_impl->listener.joinable()) m_impl->listener.join();
    m_impl->server.reset();
    m_impl->core.reset();
}

bool ReferenceBackend::IsRunning() const {
    // The thread handle is the running state: it becomes joinable in Listen and stops being so
    // once Stop has joined it.
    return m_impl->listener.joinable();
}

int ReferenceBackend::Port() const {
    return m_impl->port;
}

const std::filesystem::path& ReferenceBackend::CaFile() const {
    // The same file the server presents as its own certificate, so it is known only after Start
    // has prepared it.
    return m_impl->certificate.certificate;
}

std::string ReferenceBackend::BaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(m_impl->port) + "/";
}

FaultSwitches& ReferenceBackend::Faults() {
    // Held outside the core, so the switches and the call log keep their contents and addresses
    // across Stop.
    return m_impl->faults;
}

CallLog& ReferenceBackend::Calls() {
    return m_impl->calls;
}

}  // namespace RefBackend
