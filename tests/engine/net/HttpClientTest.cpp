#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <optional>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "tests/engine/net/LocalHttpServer.h"

namespace {

using namespace std::chrono_literals;
using Engine::HttpClient;
using Engine::HttpRequest;
using Engine::HttpResponse;

HttpRequest Request(std::string method, std::string url) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    return request;
}

// Sends and waits for the completion, delivered through Poll like a frame would.
HttpResponse Roundtrip(HttpClient& client, HttpRequest request) {
    std::optional<HttpResponse> result;
    client.Send(std::move(request), [&](const HttpResponse& response) { result = response; });
    for (int attempt = 0; attempt < 100 && !result; ++attempt) {
        client.WaitForCompleted(100ms);
        client.Poll();
    }
    EXPECT_TRUE(result.has_value()) << "the call never completed";
    return result.value_or(HttpResponse{});
}

// A loopback port that is bound but never listens, so a connection is refused and no
// other process can take the port while the test runs.
class RefusingPort {
public:
    RefusingPort() {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            ADD_FAILURE() << "cannot bind a loopback port";
        }
        socklen_t size = sizeof(address);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
    }
    ~RefusingPort() { ::close(m_socket); }
    int Port() const { return m_port; }
    // From now on the port takes connections but never answers them.
    void ListenSilently() {
        if (::listen(m_socket, 4) != 0) ADD_FAILURE() << "cannot listen on the loopback port";
    }

private:
    int m_socket = -1;
    int m_port = 0;
};

// A handler that holds its answer until the test lets it go.
class Gate {
public:
    void Wait() { m_opened.wait(); }
    void Open() {
        if (!m_done) m_promise.set_value();
        m_done = true;
    }
    ~Gate() { Open(); }

private:
    std::promise<void> m_promise;
    std::shared_future<void> m_opened = m_promise.get_future().share();
    bool m_done = false;
};

TEST(HttpClient, NothingListeningGivesStatusZeroAndAnErrorOnlyOnPoll) {
    RefusingPort port;
    HttpClient client;
    int calls = 0;
    HttpResponse seen;
    client.Send(Request("GET", "http://127.0.0.1:" + std::to_string(port.Port()) + "/"), [&](const HttpResponse& r) {
        ++calls;
        seen = r;
    });
    ASSERT_TRUE(client.WaitForCompleted(10s));
    EXPECT_EQ(calls, 0) << "completions run only inside Poll";
    EXPECT_EQ(client.PendingCount(), 1u);

    EXPECT_EQ(client.Poll(), 1u);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.statusCode, 0);
    EXPECT_NE(seen.error, "OK");
    EXPECT_TRUE(seen.HasError());
    EXPECT_EQ(client.PendingCount(), 0u);
    EXPECT_EQ(client.Poll(), 0u) << "a completion runs once";
}

TEST(HttpClient, UnusableRequestsCompleteWithAnErrorAndNeverReachTheServer) {
    std::atomic<int> served = 0;
    TestSupport::LocalHttpServer server;
    server.Routes().Get(".*", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("served", "text/plain");
    });
    server.Start();
    const std::string local = server.Url("http", "/");

    HttpRequest injectedHeader = Request("GET", local);
    injectedHeader.SetHeader("X-Token", "abc\r\nX-Admin: yes");
    HttpRequest badHeaderName = Request("GET", local);
    badHeaderName.SetHeader("X-Bad:Name", "1");
    const HttpRequest cases[] = {
        Request("GET", ""),
        Request("GET", "ftp://127.0.0.1/file"),
        Request("GET", "file:///etc/passwd"),
        Request("GET / HTTP/1.1\r\nX-Injected: 1\r\n\r\nGET", local),
        Request("", local),
        injectedHeader,
        badHeaderName,
    };
    HttpClient client;
    for (const HttpRequest& request : cases) {
        const HttpResponse response = Roundtrip(client, request);
        EXPECT_EQ(response.statusCode, 0) << request.method << " " << request.url;
        EXPECT_TRUE(response.HasError()) << request.method << " " << request.url;
        EXPECT_TRUE(response.text.empty()) << request.method << " " << request.url;
    }
    EXPECT_EQ(served.load(), 0);
    EXPECT_EQ(Roundtrip(client, Request("GET", local)).text, "served") << "the server was there all along";
}

TEST(HttpClient, MethodsBodiesAndHeadersReachTheServer) {
    TestSupport::LocalHttpServer server;
    auto echo = [](const httplib::Request& req, httplib::Response& res) {
        res.status = req.method == "POST" ? 201 : 200;
        res.set_header("X-Method", req.method);
        res.set_header("X-Trace", req.get_header_value("X-Trace"));
        res.set_content(req.method + "|" + req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    };
    server.Routes().Get("/echo", echo).Post("/echo", echo).Put("/echo", echo).Delete("/echo", echo);
    server.Start();

    struct Case {
        const char* method;
        std::optional<std::string> body;
        long status;
        const char* text;
    };
    const Case cases[] = {
        {"GET", std::nullopt, 200, "GET||"},
        {"POST", R"({"a":1})", 201, R"(POST|application/json|{"a":1})"},
        {"POST", std::nullopt, 201, "POST||"},
        {"PUT", R"({"b":"\u00e9"})", 200, R"(PUT|application/json|{"b":"\u00e9"})"},
        {"DELETE", std::nullopt, 200, "DELETE||"},
        {"HEAD", std::nullopt, 200, ""},
    };
    HttpClient client;
    for (const Case& c : cases) {
        HttpRequest request = Request(c.method, server.Url("http", "/echo"));
        if (c.body) request.SetJsonBody(*c.body);
        request.SetHeader("X-Trace", "t-1");
        const HttpResponse response = Roundtrip(client, request);
        EXPECT_EQ(response.error, "OK") << c.method;
        EXPECT_EQ(response.statusCode, c.status) << c.method;
        EXPECT_EQ(response.text, c.text) << c.method;
        EXPECT_EQ(response.FindHeader("x-method").value_or(""), c.method) << "headers are found ignoring case";
        EXPECT_EQ(response.FindHeader("X-Trace").value_or(""), "t-1") << c.method;
    }
}

TEST(HttpClient, ErrorStatusesKeepTheirBody) {
    TestSupport::LocalHttpServer server;
    server.Routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("{\"message\":\"gone\"}", "application/json");
    });
    server.Start();
    HttpClient client;
    const HttpResponse response = Roundtrip(client, Request("GET", server.Url("http", "/missing")));
    EXPECT_EQ(response.statusCode, 404);
    EXPECT_EQ(response.error, "OK") << "an HTTP error status is still a completed transfer";
    EXPECT_EQ(response.text, "{\"message\":\"gone\"}");
}

TEST(HttpClient, TimeOutGivesStatusZero) {
    Gate gate;
    TestSupport::LocalHttpServer server;
    server.Routes().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        gate.Wait();
        res.set_content("late", "text/plain");
    });
    server.Start();
    HttpClient client;
    HttpRequest request = Request("GET", server.Url("http", "/slow"));
    request.timeout = 50ms;
    const HttpResponse response = Roundtrip(client, request);
    gate.Open();
    EXPECT_EQ(response.statusCode, 0);
    EXPECT_NE(response.error.find("imeout"), std::string::npos) << response.error;
}

TEST(HttpClient, CancelledAndAbandonedCallsNeverComplete) {
    Gate gate;
    TestSupport::LocalHttpServer server;
    server.Routes().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        gate.Wait();
        res.set_content("late", "text/plain");
    });
    server.Routes().Get(
        "/fast", [](const httplib::Request&, httplib::Response& res) { res.set_content("quick", "text/plain"); });
    server.Start();

    bool abandonedRan = false;
    {
        HttpClient doomed;
        doomed.Send(Request("GET", server.Url("http", "/slow")), [&](const HttpResponse&) { abandonedRan = true; });
    }  // destroyed with its call in flight

    HttpClient client;
    bool cancelledRan = false;
    const auto id =
        client.Send(Request("GET", server.Url("http", "/slow")), [&](const HttpResponse&) { cancelledRan = true; });
    EXPECT_TRUE(client.Cancel(id));
    EXPECT_FALSE(client.Cancel(id)) << "a call is cancelled once";
    EXPECT_EQ(client.PendingCount(), 0u);
    gate.Open();

    EXPECT_EQ(Roundtrip(client, Request("GET", server.Url("http", "/fast"))).text, "quick");
    EXPECT_FALSE(cancelledRan);
    EXPECT_FALSE(abandonedRan);
}

TEST(HttpClient, AThrowingCompletionIsLoggedAndTheOthersStillRun) {
    TestSupport::LocalHttpServer server;
    server.Routes().Get("/ok",
                        [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    server.Start();
    HttpClient client;
    Engine::LogCapture log;
    int ran = 0;
    client.Send(Request("GET", server.Url("http", "/ok")),
                [](const HttpResponse&) { throw std::runtime_error("boom"); });
    client.Send(Request("GET", server.Url("http", "/ok")), [&](const HttpResponse&) { ++ran; });
    for (int attempt = 0; attempt < 100 && client.PendingCount() > 0; ++attempt) {
        client.WaitForCompleted(100ms);
        client.Poll();
    }
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "boom"));
}

class HttpClientTls : public ::testing::Test {
protected:
    void Serve(const Engine::SelfSignedOptions& options) {
        auto identity = Engine::GenerateSelfSignedIdentity(options);
        ASSERT_TRUE(identity);
        std::ofstream(m_files / "ca.pem") << identity->certificatePem;
        m_server = std::make_unique<TestSupport::LocalHttpServer>(*identity);
        m_server->Routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello over tls", "text/plain");
        });
        m_server->Start();
    }
    std::filesystem::path CaFile() const { return m_files / "ca.pem"; }

    TestSupport::TempDir m_files;
    std::unique_ptr<TestSupport::LocalHttpServer> m_server;
};

TEST_F(HttpClientTls, RefusedWithoutTheCaFileAndAcceptedWithIt) {
    Serve({});
    HttpClient client;
    const HttpResponse refused = Roundtrip(client, Request("GET", m_server->Url("https", "/hello")));
    EXPECT_EQ(refused.statusCode, 0);
    EXPECT_NE(refused.error.find("certificate"), std::string::npos) << refused.error;
    EXPECT_TRUE(refused.text.empty());

    client.SetCaFile(CaFile());
    for (const char* host : {"127.0.0.1", "localhost"}) {
        const HttpResponse accepted = Roundtrip(client, Request("GET", m_server->Url("https", "/hello", host)));
        EXPECT_EQ(accepted.error, "OK") << host;
        EXPECT_EQ(accepted.statusCode, 200) << host;
        EXPECT_EQ(accepted.text, "hello over tls") << host;
    }
}

TEST_F(HttpClientTls, ATrustedCertificateForAnotherHostIsRefused) {
    Engine::SelfSignedOptions elsewhere;
    elsewhere.commonName = "elsewhere.test";
    elsewhere.dnsNames = {"elsewhere.test"};
    elsewhere.ipAddresses = {};
    Serve(elsewhere);
    HttpClient client;
    client.SetCaFile(CaFile());
    const HttpResponse response = Roundtrip(client, Request("GET", m_server->Url("https", "/hello")));
    EXPECT_EQ(response.statusCode, 0);
    EXPECT_NE(response.error, "OK");
}

// Sends and polls at once, without waiting: only a call answered without the worker
// (nothing can travel to a resolver and back in between) has finished by then.
std::optional<HttpResponse> AnsweredAtOnce(HttpClient& client, HttpRequest request) {
    std::optional<HttpResponse> result;
    const HttpClient::RequestId id =
        client.Send(std::move(request), [&](const HttpResponse& response) { result = response; });
    client.Poll();
    if (!result) client.Cancel(id);  // its completion must not outlive `result`
    return result;
}

TEST(HttpClient, AHostWhoseNameDidNotResolveFailsAtOnceUntilItsMemoryEnds) {
    TestSupport::LocalHttpServer server;
    server.Routes().Get(
        ".*", [](const httplib::Request&, httplib::Response& res) { res.set_content("served", "text/plain"); });
    server.Start();
    std::chrono::steady_clock::time_point now{};
    HttpClient client;
    client.SetClock([&] { return now; });

    const HttpResponse first = Roundtrip(client, Request("GET", "http://lifepath-test.invalid/a"));
    ASSERT_EQ(first.statusCode, 0);
    ASSERT_TRUE(first.HasError());

    now += HttpClient::kUnresolvedMemory - 1s;
    for (const char* url : {"http://lifepath-test.invalid/a", "https://LifePath-Test.INVALID:8443/b?c=d"}) {
        const auto answer = AnsweredAtOnce(client, Request("POST", url));
        ASSERT_TRUE(answer.has_value()) << url << " went to the resolver again";
        EXPECT_EQ(answer->statusCode, 0) << url;
        EXPECT_EQ(answer->error, first.error) << url;
    }
    EXPECT_FALSE(AnsweredAtOnce(client, Request("GET", "http://other-test.invalid/")).has_value())
        << "only the host that failed is remembered";
    const HttpResponse ftp = Roundtrip(client, Request("GET", "ftp://lifepath-test.invalid/file"));
    EXPECT_NE(ftp.error, first.error) << "a scheme this client refuses says so, not the name";
    const HttpResponse badMethod = Roundtrip(client, Request("get", "http://lifepath-test.invalid/a"));
    EXPECT_NE(badMethod.error, first.error) << "a request that cannot go out says why";
    EXPECT_EQ(Roundtrip(client, Request("GET", server.Url("http", "/"))).text, "served");

    now += 1s;
    std::optional<HttpResponse> retried;
    client.Send(Request("GET", "http://lifepath-test.invalid/a"), [&](const HttpResponse& r) { retried = r; });
    EXPECT_EQ(client.Poll(), 0u) << "the first call after the memory ends looks the name up again";
    for (int attempt = 0; attempt < 100 && !retried; ++attempt) {
        client.WaitForCompleted(100ms);
        client.Poll();
    }
    ASSERT_TRUE(retried.has_value());
    EXPECT_EQ(retried->error, first.error);
    EXPECT_TRUE(AnsweredAtOnce(client, Request("GET", "http://lifepath-test.invalid/")).has_value())
        << "the new failure is remembered in turn";
}

TEST(HttpClient, OtherFailuresAreNotRemembered) {
    RefusingPort port;
    HttpClient client;
    const std::string url = "http://127.0.0.1:" + std::to_string(port.Port()) + "/";
    const HttpResponse refused = Roundtrip(client, Request("GET", url));
    ASSERT_TRUE(refused.HasError());
    // A remembered failure would answer the next call at once; a call that goes out now
    // waits on a port that never answers, however quick the machine.
    port.ListenSilently();
    EXPECT_FALSE(AnsweredAtOnce(client, Request("GET", url)).has_value());
}

}  // namespace
