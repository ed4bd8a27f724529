// The service's conditions: 202 pauses the queue for 30 s, 421 moves the client to
// the next environment for good, 426/428/503/423 pause it until someone unpauses.

#include "backend/server/ServerStatusCode.h"
#include "tests/backend/server/ServerFixture.h"

namespace ServerTests {
namespace {

using RefBackend::FaultKind;
using ZBServer::Server::QueueStatus;
using ZBServer::Server::ServerEnviromentID;

class ServerConditions : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        StartServer();
        CreatePlayer();
    }

    // The key must still be in the queue, since the result of Find is used without a check.
    QueueStatus StatusOf(const std::string& key) const { return (*m_server->GetRequestQueue().Find(key))->status; }
};

TEST_F(ServerConditions, ProcessingPausesTheQueueForThirtySecondsOfRealTimeThenResends) {
    // The fault is added before the call is queued, so the first answer is the 202. It is used up
    // by that, and the resend gets the normal answer.
    AddFault(FaultKind::Condition, ZBServer::Server::ServerStatusCode::PROCESSING);
    Outcome outcome;
    const std::string key = Queue(LevelsCall(), outcome);
    ASSERT_TRUE(RunUntil([&] { return m_server->IsQueuePaused(); }));
    EXPECT_EQ(StatusOf(key), QueueStatus::REPEAT);

    // The two steps close in on the limit from both sides: 29.5 s is still inside the pause, and
    // one more second makes 30.5 s, just past it.
    StepRealSeconds(29.5);
    EXPECT_TRUE(m_server->IsQueuePaused());
    EXPECT_EQ(m_http.PendingCount(), 0u) << "nothing is sent while paused";
    EXPECT_FALSE(outcome.Done());

    StepRealSeconds(1.0);
    EXPECT_FALSE(m_server->IsQueuePaused());
    ASSERT_TRUE(RunUntil([&] { return outcome.Done(); }));
    EXPECT_EQ(outcome.finished, 1) << outcome.ErrorStatus();
    EXPECT_EQ(outcome.handler->GetNumHits(), 10);
}

TEST_F(ServerConditions, ARedirectMovesLiveToUatStoredAcrossRestartsAndTheResendIsSignedForItsNewUrl) {
    ASSERT_TRUE(m_server->IsCurrentEnvironmentLive());
    ASSERT_EQ(m_server->GetBaseURI(), Endpoints().liveBaseURI);
    AddFault(FaultKind::Condition, ZBServer::Server::ServerStatusCode::LIVE_REDIRECT_ERROR);

    // The backend checks the signature against the request data, whose URL changed.
    const Outcome outcome = Call(LevelsCall());
    // The caller hears only of the resend's success; the redirect itself is not reported as an
    // error.
    EXPECT_EQ(outcome.finished, 1) << outcome.ErrorCode() << " " << outcome.ErrorStatus();
    EXPECT_FALSE(m_server->IsCurrentEnvironmentLive());
    EXPECT_EQ(m_server->GetCurrentEnviroment(), ServerEnviromentID::UAT);
    EXPECT_EQ(m_server->GetBaseURI(), Endpoints().testBaseURI);
    // The environment is stored as the number of its enum value, and the next start reads it from
    // there.
    EXPECT_EQ(m_prefs->GetInt(Server::CURRENT_SERVER_ENVIROMENT), static_cast<int>(ServerEnviromentID::UAT));

    // A second start on the same preferences plays the part of a restart, and it must begin at UAT
    // instead of going back to live.
    StartServer();
    EXPECT_EQ(m_server->GetCurrentEnviroment(), ServerEnviromentID::UAT);
    EXPECT_EQ(Call(LevelsCall()).finished, 1);

    // A second redirect goes on to STAGING (the test endpoint too).
    AddFault(FaultKind::Condition, ZBServer::Server::ServerStatusCode::LIVE_REDIRECT_ERROR);
    Request other = LevelsCall();
    // The limit sets this call apart from the earlier LevelsCall requests.
    other.requestData.args.Set("limit", 4);
    EXPECT_EQ(Call(other).finished, 1);
    EXPECT_EQ(m_server->GetCurrentEnviroment(), ServerEnviromentID::STAGING);
}

TEST_F(ServerConditions, ServiceConditionsPauseTheQueueUntilItIsUnpaused) {
    struct Case {
        std::int32_t code;
        bool retried;  // resent once unpaused; otherwise the callers hear the code
    };
    // After 428 and 503 the call stays in the queue as REPEAT; after 426 and 423 it ends as ERROR,
    // although the queue is paused in all four cases.
    const Case cases[] = {{426, false}, {428, true}, {503, true}, {423, false}};
    int limit = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        AddFault(FaultKind::Condition, c.code);
        Request request = LevelsCall();
        // Counting up from 10 gives the limits 11, 12, 13 and 14.
        request.requestData.args.Set("limit", ++limit);  // a call of its own per case
        Outcome outcome;
        const std::string key = Queue(request, outcome);
        ASSERT_TRUE(RunUntil([&] { return m_server->IsQueuePaused(); }));
        // 31 s is longer than the 30 s after which a 202 would have let the queue go on.
        StepRealSeconds(31.0);
        EXPECT_TRUE(m_server->IsQueuePaused()) << "only a 202 ends its own pause";
        if (c.retried) {
            EXPECT_FALSE(outcome.Done());
            EXPECT_EQ(StatusOf(key), QueueStatus::REPEAT);
            m_server->UnPauseQueue();
            ASSERT_TRUE(RunUntil([&] { return outcome.Done(); }));
            EXPECT_EQ(outcome.finished, 1) << outcome.ErrorStatus();
        } else {
            // The error reaches the caller while the queue is still paused, without waiting for
            // UnPauseQueue.
            EXPECT_EQ(outcome.errors, 1);
            EXPECT_EQ(outcome.ErrorCode(), c.code);
            EXPECT_EQ(StatusOf(key), QueueStatus::ERROR);
            // The pause has to be lifted here as well, or the next case would start with a paused
            // queue and its wait for the pause would be over before its own fault had any effect.
            m_server->UnPauseQueue();
        }
    }
}

}  // namespace
}  // namespace ServerTests
