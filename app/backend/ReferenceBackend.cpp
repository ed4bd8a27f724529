#include "app/backend/ReferenceBackend.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "app/backend/BackendJson.h"
#include "app/backend/CallDispatcher.h"
#include "app/backend/CertificateStore.h"
#include "app/backend/Database.h"
#include "app/backend/DocumentStore.h"
#include "app/backend/LevelSeed.h"
#include "app/backend/Loopback.h"
#include "app/backend/PlayerExtras.h"
#include "app/backend/PlayerStore.h"
#include "app/backend/ServerTime.h"
#include "app/backend/SettingsSource.h"
#include "app/backend/endpoints/AdminPlayers.h"
#include "app/backend/endpoints/AnalyticsEventsEndpoint.h"
#include "app/backend/endpoints/GamesSettingsEndpoint.h"
#include "app/backend/endpoints/GdprEndpoint.h"
#include "app/backend/endpoints/LevelsEndpoint.h"
#include "app/backend/endpoints/MopubImpressionsEndpoint.h"
#include "app/backend/endpoints/TestDocumentsEndpoint.h"
#include "app/backend/endpoints/UsersEndpoint.h"
#include "app/backend/endpoints/XPromoQueryEndpoint.h"
#include "engine/log/Log.h"

namespace RefBackend {
namespace {

constexpr std::string_view kTag = "Backend";
constexpr const char* kHost = "127.0.0.1";
constexpr const char* kJson = "application/json";
constexpr std::size_t kLargestBody = 8u << 20;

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
    const int fd = req.ssl != nullptr ? SSL_get_fd(req.ssl) : -1;
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

// Announces the whole body, sends its first half and then breaks off.
void SendTruncated(httplib::Response& res, WireAnswer wire) {
    auto body = std::make_shared<std::string>(std::move(wire.body));
    res.status = wire.httpStatus;
    res.set_content_provider(body->size(), kJson,
                             [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 const std::size_t half = body->size() / 2;
                                 if (offset >= half) return false;  // closes the connection with the rest unsent
                                 sink.write(body->data() + offset, std::min(length, half - offset));
                                 return true;
                             });
}

nlohmann::json FaultList(const FaultSwitches& faults) {
    nlohmann::json list = nlohmann::json::array();
    for (const Fault& fault : faults.List()) list.push_back(ToJson(fault));
    return {{"faults", list}};
}

}  // namespace

struct ReferenceBackend::Impl {
    BackendOptions options;
    FaultSwitches faults;
    CallLog calls;
    CertificateFiles certificate;
    std::unique_ptr<Database> database;
    std::unique_ptr<DocumentStore> documents;
    std::unique_ptr<PlayerStore> players;
    std::unique_ptr<PlayerExtras> extras;
    std::unique_ptr<SettingsSource> settings;
    std::unique_ptr<CallDispatcher> dispatcher;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread listener;
    std::atomic<bool> listenerDone{false};
    int port = 0;

    bool Prepare();
    bool Listen();
    void Route();
    void HandleCall(const httplib::Request& req, httplib::Response& res);
    void HandleAdmin(const httplib::Request& req, httplib::Response& res);
    void HandleAdminPlayer(const httplib::Request& req, httplib::Response& res);
};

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

    database = Database::Open(options.dataDir / "backend.sqlite");
    if (!database) return false;
    documents = std::make_unique<DocumentStore>(*database);
    players = std::make_unique<PlayerStore>(*database, *documents);
    extras = std::make_unique<PlayerExtras>(*database);
    settings = std::make_unique<SettingsSource>(options.settingsFile, *database, *documents);
    dispatcher = std::make_unique<CallDispatcher>(*database, *players, &calls, extras.get());
    dispatcher->AddEndpoint(std::make_unique<UsersEndpoint>(*documents, *players));
    dispatcher->AddEndpoint(std::make_unique<GamesSettingsEndpoint>(*settings));
    dispatcher->AddEndpoint(std::make_unique<GdprEndpoint>(*documents));
    dispatcher->AddEndpoint(std::make_unique<AnalyticsEventsEndpoint>(*database));
    dispatcher->AddEndpoint(std::make_unique<MopubImpressionsEndpoint>(*database));
    dispatcher->AddEndpoint(std::make_unique<XPromoQueryEndpoint>());
    dispatcher->AddEndpoint(std::make_unique<LevelsEndpoint>(*documents));
    dispatcher->AddEndpoint(std::make_unique<TestDocumentsEndpoint>(*documents));
    // A settings file that cannot be read at start is reported; the database's settings stay served.
    settings->Refresh(EpochMillis());

    if (!options.seedFile.empty() && !SyncLevelSeed(options.seedFile, *database, *documents, EpochMillis())) {
        return false;
    }
    for (const Fault& fault : options.faults) faults.Add(fault);
    return true;
}

bool ReferenceBackend::Impl::Listen() {
    const std::string certificateFile = certificate.certificate.string();
    const std::string keyFile = certificate.privateKey.string();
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
    Route();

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
    std::signal(SIGPIPE, SIG_IGN);
    listenerDone = false;
    listener = std::thread([this] {
        server->listen_after_bind();
        listenerDone = true;
    });
    // stop() is lost on a server whose loop has not begun yet, so Start returns only
    // once it has.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server->is_running() && !listenerDone && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!server->is_running()) {
        Engine::Log::Error(kTag, "ReferenceBackend: the server did not start listening");
        return false;
    }
    return true;
}

void ReferenceBackend::Impl::Route() {
    auto admin = [this](const httplib::Request& req, httplib::Response& res) { HandleAdmin(req, res); };
    server->Get("/admin/faults", admin).Post("/admin/faults", admin).Delete("/admin/faults", admin);
    auto adminPlayer = [this](const httplib::Request& req, httplib::Response& res) { HandleAdminPlayer(req, res); };
    server->Get("/admin/players/([^/]+)", adminPlayer)
        .Post("/admin/players/([^/]+)", adminPlayer)
        .Delete("/admin/players/([^/]+)", adminPlayer);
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
        const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
        nlohmann::json entries = body.is_object() && body.contains("faults") ? body["faults"] : body;
        if (entries.is_object()) entries = nlohmann::json::array({entries});
        if (!entries.is_array()) {
            return SendAdmin(res, 400,
                             {{"status", 400}, {"message", "Send a fault, a list of faults or {\"faults\": [...]}"}});
        }
        std::vector<Fault> parsed;
        for (const auto& entry : entries) {
            std::string error;
            auto fault = ParseFault(entry, error);
            if (!fault) return SendAdmin(res, 400, {{"status", 400}, {"message", error}});
            parsed.push_back(std::move(*fault));
        }
        for (Fault& fault : parsed) faults.Add(std::move(fault));
    }
    SendAdmin(res, 200, FaultList(faults));
}

void ReferenceBackend::Impl::HandleAdminPlayer(const httplib::Request& req, httplib::Response& res) {
    if (!IsLoopbackAddress(req.remote_addr)) {
        return SendAdmin(res, 403, {{"status", 403}, {"message", "Admin calls are taken from loopback only"}});
    }
    const AdminAnswer answer = HandlePlayerExtras(*extras, req.method, req.matches[1].str(), req.body);
    SendAdmin(res, answer.status, answer.body);
}

void ReferenceBackend::Impl::HandleCall(const httplib::Request& req, httplib::Response& res) {
    const auto target = ParseRequestTarget(req.target);
    if (!target) return Send(res, Render(Answer::Error(400, "The request target has a broken escape"), EpochMillis()));
    const auto route = dispatcher->Resolve(target->segments);
    const std::string endpoint = route ? std::string(route->endpoint->Name()) : target->Path();

    const auto fault = faults.Take(endpoint);
    if (fault) {
        Engine::Log::Info(kTag, req.method + " " + target->Path() + ": fault " + ToJsonText(ToJson(*fault)));
        if (fault->delay.count() > 0) std::this_thread::sleep_for(fault->delay);
        switch (fault->kind) {
            case FaultKind::Status:
                return Send(res, Render(Answer::Error(fault->status, fault->message), EpochMillis()));
            case FaultKind::Condition: {
                WireAnswer wire = Render(Answer::Failure(fault->status, fault->message), EpochMillis());
                wire.httpStatus = fault->httpStatus;
                return Send(res, wire);
            }
            case FaultKind::Drop:
                DropConnection(req);
                res.status = 500;
                return;
            case FaultKind::Delay:
            case FaultKind::Malformed:
            case FaultKind::Truncated:
                break;
        }
    }

    const Answer answer = route ? dispatcher->Dispatch(req.method, *target, *route, req.body, EpochMillis())
                                : Answer::Error(404, "No endpoint '" + target->Path() + "'");
    WireAnswer wire = Render(answer, EpochMillis());
    if (fault && fault->kind == FaultKind::Malformed) {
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

bool ReferenceBackend::Start() {
    if (IsRunning()) return true;
    if (!m_impl->Prepare() || !m_impl->Listen()) {
        Stop();
        return false;
    }
    return true;
}

void ReferenceBackend::Stop() {
    if (m_impl->server) m_impl->server->stop();
    if (m_impl->listener.joinable()) m_impl->listener.join();
    m_impl->server.reset();
    m_impl->dispatcher.reset();
    m_impl->settings.reset();
    m_impl->extras.reset();
    m_impl->players.reset();
    m_impl->documents.reset();
    m_impl->database.reset();
}

bool ReferenceBackend::IsRunning() const {
    return m_impl->listener.joinable();
}

int ReferenceBackend::Port() const {
    return m_impl->port;
}

const std::filesystem::path& ReferenceBackend::CaFile() const {
    return m_impl->certificate.certificate;
}

std::string ReferenceBackend::BaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(m_impl->port) + "/";
}

FaultSwitches& ReferenceBackend::Faults() {
    return m_impl->faults;
}

CallLog& ReferenceBackend::Calls() {
    return m_impl->calls;
}

}  // namespace RefBackend
