/*
 * Sends JSON nested beyond the backend's depth limit, first to ParseOutsideJson directly and then
 * over HTTP through a player call and the admin endpoint. The HTTP bodies must be answered with
 * 400, and creating a player afterwards shows that the process survived them.
 */
#include <string>

#include "app/backend/BackendJson.h"
#include "tests/app/backend/BackendFixture.h"

namespace BackendTests {
namespace {

// Wraps inner in depth arrays, so Nested(2) gives [[1]].
std::string Nested(std::size_t depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST(OutsideJson, NestingBeyondTheLimitIsRefusedLikeBrokenJson) {
    const std::size_t limit = RefBackend::kMaxJsonDepth;
    EXPECT_TRUE(RefBackend::ParseOutsideJson(Nested(limit)).is_array());
    EXPECT_TRUE(RefBackend::ParseOutsideJson(Nested(limit + 1)).is_discarded());
    // The object is a level too: one brace around limit arrays makes limit + 1, which is refused.
    EXPECT_TRUE(RefBackend::ParseOutsideJson("{\"a\": " + Nested(limit) + "}").is_discarded());
    // Brackets inside texts are not nesting.
    EXPECT_TRUE(RefBackend::ParseOutsideJson("[\"" + std::string(1000, '[') + "\\\"[\"]").is_array());
    EXPECT_TRUE(RefBackend::ParseOutsideJson("{\"a\": ").is_discarded());
}

using HostileBodies = BackendTest;

// nlohmann copies and writes JSON recursively: a body nested 20,000 deep used to
// overflow the serving thread's stack and end the whole backend, unsigned.
TEST_F(HostileBodies, DeeplyNestedJsonIsRefusedAndTheServerCarriesOn) {
    const std::string deep = Nested(20000);
    CallSpec player;
    player.method = "POST";
    player.path = "users";
    Engine::HttpRequest request = m_client->Build(player);
    request.SetJsonBody(R"({"request_data": "{\"args\": {}}", "client_ab_groups": )" + deep + "}");
    EXPECT_EQ(m_client->Send(request).Code(), 400);

    // Here the brackets sit inside the request_data text, so the outer body is shallow and passes.
    // The limit has to be applied again when that text is parsed as JSON of its own.
    request.SetJsonBody(nlohmann::json{{"request_data", "{\"args\": " + deep + "}"}}.dump());
    EXPECT_EQ(m_client->Send(request).Code(), 400);

    Engine::HttpRequest admin;
    admin.method = "POST";
    admin.url = m_client->BaseUrl() + "admin/faults";
    admin.SetJsonBody(R"({"faults": )" + deep + "}");
    EXPECT_EQ(m_client->Send(admin).httpStatus, 400);

    const Player made = m_client->CreatePlayer();
    EXPECT_FALSE(made.id.empty()) << "the backend still serves calls";
}

}  // namespace
}  // namespace BackendTests
