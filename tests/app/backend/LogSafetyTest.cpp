#include "tests/app/backend/BackendFixture.h"

namespace BackendTests {
namespace {

using LogSafety = BackendTest;

// A player id is the caller's text; the refusal that quotes it stays one log line.
TEST_F(LogSafety, APlayerIdCannotForgeALogLine) {
    CallSpec spec;
    spec.path = "palvern/levels";
    spec.extraPayload = {{"auth_player_id", "p1\n[warning] BACKEND: forged\r\x1b[2K\xff"}, {"request_data_hash", "x"}};
    const Reply reply = m_client->Call(spec);
    EXPECT_EQ(reply.Code(), 401) << reply.text;

    bool quoted = false;
    for (const Engine::LogLine& line : m_log.Lines()) {
        for (const char c : line.message) {
            ASSERT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << line.message;
        }
        if (line.message.find("p1\\n[warning] BACKEND: forged\\r\\x1b[2K\\xff") != std::string::npos) quoted = true;
    }
    EXPECT_TRUE(quoted) << "the refusal names the player id, escaped";
}

}  // namespace
}  // namespace BackendTests
