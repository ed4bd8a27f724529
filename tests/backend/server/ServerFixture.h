#pragma once
// A request queue talking to a reference backend on a free loopback port over real
// HTTPS, inside a headless world whose frames the test steps. The device clock is
// the test's (it starts at the wall clock and moves only when the test moves it), so
// cache ages are exact; real-time waits are stepped frames, and network completions
// are waited for with a bounded wall-clock wait.
//
// Header-only, so the game's tests can use it too.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/backend/ReferenceBackend.h"
#include "backend/documents/levels/LevelDocuments.h"
#include "backend/requests/Request.h"
#include "backend/response/ResponseObjectHandler.h"
#include "backend/server/Server.h"
#include "core/utils/EpochTime.h"
#include "engine/content/Resources.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpPump.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/world/Platform.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace ServerTests {

using ZBServer::Requests::Request;
using ZBServer::Server::ResponseObjectHandler;
using ZBServer::Server::Server;
using HandlerPtr = std::shared_ptr<ResponseObjectHandler>;

// The game's delegate, with a pop-up template the test may set.
class TestDelegate : public Server::IDelegate {
public:
    void RegisterServerObjects() override { GameRequests::RegisterLevelDocuments(); }
    Engine::TemplateRef GetForceUpgradePopUp() const override { return popUp; }
    Engine::TemplateRef GetForceABSystemPrefab() const override { return {}; }
    Engine::TemplateRef popUp;
};

// What one caller heard.
struct Outcome {
    int finished = 0;
    int errors = 0;
    int cached = 0;
    HandlerPtr handler;
    HandlerPtr cachedHandler;
    Engine::Json::Object error;

    bool Done() const { return finished + errors > 0; }
    std::int32_t ErrorCode() const {
        const Engine::Json::Value* code = error.Find("code");
        return code && code->Get<std::int32_t>() ? *code->Get<std::int32_t>() : 0;
    }
    std::string ErrorStatus() const {
        const Engine::Json::Value* status = error.Find("status");
        return status && status->AsString() ? *status->AsString() : std::string();
    }
};

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override { StartBackend(); }

    void TearDown() override { m_server.reset(); }

    // `settingsFile`: the game settings the backend serves (none: a bare document).
    void StartBackend(std::filesystem::path seedFile = RefBackend::DefaultSeedFile(),
                      std::filesystem::path settingsFile = {}) {
        m_backend.reset();
        RefBackend::BackendOptions options;
        options.dataDir = m_backendDir.Path();
        options.seedFile = std::move(seedFile);
        options.settingsFile = std::move(settingsFile);
        m_backend = std::make_unique<RefBackend::ReferenceBackend>(std::move(options));
        ASSERT_TRUE(m_backend->Start());
        m_http.SetCaFile(m_backend->CaFile());
        m_platform.http = &m_http;
        m_platform.preferences = m_prefs.get();
        m_platform.dataFolder = m_dataDir.Path();
        m_world.GetWorld().SetPlatform(&m_platform);
        if (!m_world.GetWorld().GetSystem<Engine::HttpPump>()) {
            m_world.GetWorld().AddSystem(std::make_unique<Engine::HttpPump>());
        }
    }

    // Both environments on the reference backend, under two spellings of its address.
    ZBServer::Server::ServerEndpoints Endpoints() const {
        ZBServer::Server::ServerEndpoints endpoints;
        endpoints.liveBaseURI = "https://localhost:" + std::to_string(m_backend->Port()) + "/";
        endpoints.testBaseURI = m_backend->BaseUrl();
        return endpoints;
    }

    ZBServer::Server::ServerSettings Settings() {
        ZBServer::Server::ServerSettings settings;
        settings.dataFolder = m_dataDir.Path();
        settings.preferences = m_prefs.get();
        settings.http = &m_http;
        settings.endpoints = Endpoints();
        settings.deviceClock = [this] { return m_deviceNow; };
        settings.hasNetwork = [this] { return m_network; };
        settings.loadResource = [](std::string_view path) { return Engine::Resources::LoadText(path); };
        return settings;
    }

    // A started queue (the previous one, if any, goes first: a restart).
    Server& StartServer() {
        m_server.reset();
        m_server = std::make_unique<Server>(Settings());
        m_server->Initialise(&m_delegate);
        return *m_server;
    }

    // Steps frames, letting network completions in, until `done` or 15 s of wall time.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            m_http.WaitForCompleted(std::chrono::milliseconds(2));
            m_world.Step(1);
        }
        return true;
    }

    // Steps `seconds` of real (unscaled) time without waiting for the network.
    void StepRealSeconds(double seconds) { m_world.StepSeconds(seconds, 0.1); }

    // Queues `request` with callbacks that record into `outcome`.
    std::string Queue(const Request& request, Outcome& outcome, std::int64_t cacheTimeout = 0,
                      float responseTimeout = -1.0f) {
        return m_server->QueueRequest(
            request, "test",
            [&outcome](const Engine::Json::Object& error) {
                ++outcome.errors;
                outcome.error = error;
            },
            [&outcome](const HandlerPtr& handler) {
                ++outcome.finished;
                outcome.handler = handler;
            },
            [&outcome](const HandlerPtr& handler) {
                ++outcome.cached;
                outcome.cachedHandler = handler;
            },
            cacheTimeout, responseTimeout);
    }

    // Queues and waits for the call's end.
    Outcome Call(const Request& request, std::int64_t cacheTimeout = 0, float responseTimeout = -1.0f) {
        Outcome outcome;
        Queue(request, outcome, cacheTimeout, responseTimeout);
        EXPECT_TRUE(RunUntil([&] { return outcome.Done(); })) << "no answer for " << request.endpoint;
        return outcome;
    }

    // The backend's player for this installation, with its signing key stored.
    void CreatePlayer() {
        Request create;
        create.method = "POST";
        create.endpoint = "users";
        create.forceDoRequest = true;
        Outcome created;
        m_server->QueueRequest(
            create, "test", [&](const Engine::Json::Object& error) { created.error = error, ++created.errors; },
            [&](const HandlerPtr& handler) {
                m_server->HandleNewUserCreated(*handler);
                ++created.finished;
            });
        ASSERT_TRUE(RunUntil([&] { return created.Done(); }));
        ASSERT_EQ(created.finished, 1) << created.ErrorStatus();
        ASSERT_TRUE(m_server->GetHasAuthPlayer());
        m_server->FlushQueue();  // empties the ended queue
    }

    static Request LevelsCall() {
        Request request;
        request.endpoint = "palvern/levels";
        request.requestData.args.Set("limit", -1);
        return request;
    }

    void AddFault(RefBackend::FaultKind kind, int status = 0, std::string endpoint = "palvern/levels") {
        RefBackend::Fault fault;
        fault.kind = kind;
        fault.status = status;
        if (kind == RefBackend::FaultKind::Condition) fault.httpStatus = status;  // sent with its own code
        fault.endpoint = std::move(endpoint);
        m_backend->Faults().Add(fault);
    }

    Engine::LogCapture m_log;  // expected errors stay off the console
    TestSupport::TempDir m_backendDir;
    TestSupport::TempDir m_dataDir;
    std::unique_ptr<RefBackend::ReferenceBackend> m_backend;
    Engine::HttpClient m_http;
    std::unique_ptr<Engine::PreferenceStore> m_prefs = Engine::PreferenceStore::InMemory();
    Engine::Platform m_platform;
    TestSupport::TestWorld m_world;
    std::int64_t m_deviceNow = ZBCore::EpochMilliseconds();
    bool m_network = true;  // what reachability answers
    TestDelegate m_delegate;
    std::unique_ptr<Server> m_server;
};

}  // namespace ServerTests
