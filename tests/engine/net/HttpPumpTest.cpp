#include <gtest/gtest.h>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpPump.h"
#include "engine/world/Platform.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace std::chrono_literals;

class HttpPumpTest : public TestSupport::WorldFixture {};

TEST_F(HttpPumpTest, CompletionsRunInsideTheNextFrameOnTheMainThread) {
    TestSupport::LocalHttpServer server;
    server.Routes().Get("/ping",
                        [](const httplib::Request&, httplib::Response& res) { res.set_content("pong", "text/plain"); });
    server.Start();

    Engine::HttpClient client;
    Engine::Platform platform;
    platform.http = &client;
    GetWorld().SetPlatform(&platform);
    GetWorld().AddSystem(std::make_unique<Engine::HttpPump>());

    std::string body;
    std::int64_t frame = -1;
    Engine::HttpRequest request;
    request.url = server.Url("http", "/ping");
    client.Send(std::move(request), [&](const Engine::HttpResponse& response) {
        body = response.text;
        frame = GetWorld().Time().FrameCount();
    });
    ASSERT_TRUE(client.WaitForCompleted(5s));
    EXPECT_TRUE(body.empty()) << "nothing runs outside a frame";
    Step();
    EXPECT_EQ(body, "pong");
    EXPECT_EQ(frame, 1);
    GetWorld().SetPlatform(nullptr);
    Step();  // a world without a platform has nothing to pump
}

}  // namespace
