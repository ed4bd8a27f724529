// Broken transports and refused calls: what the callers hear and what is retried.

#include "backend/server/ServerStatusCode.h"
#include "tests/backend/server/ServerFixture.h"

namespace ServerTests {
namespace {

using RefBackend::FaultKind;
using ZBServer::Server::QueueStatus;
using ZBServer::Server::ServerStatusCode;

class ServerFailures : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        StartServer();
        CreatePlayer();
    }
};

TEST_F(ServerFailures, ADroppedConnectionIsRetriedUntilItGetsThrough) {
    RefBackend::Fault drop;
    drop.kind = FaultKind::Drop;
    drop.endpoint = "palvern/levels";
    drop.count = 3;  // more than MAX_RETRIES: a lost connection is always retried
    m_backend->Faults().Add(drop);
    Outcome outcome;
    const std::string key = Queue(LevelsCall(), outcome);
    ASSERT_TRUE(RunUntil([&] { return outcome.Done(); }));
    EXPECT_EQ(outcome.finished, 1) << outcome.ErrorStatus();
    EXPECT_EQ((*m_server->GetRequestQueue().Find(key))->numRetries, 3);
}

TEST_F(ServerFailures, ACallWithoutAnAnswerInTimeFailsWithTheTimeoutCode) {
    RefBackend::Fault slow;
    slow.kind = FaultKind::Delay;
    slow.endpoint = "palvern/levels";
    slow.delay = std::chrono::milliseconds(1500);
    m_backend->Faults().Add(slow);
    Outcome outcome;
    const std::string key = Queue(LevelsCall(), outcome, 0, 1.0f);
    m_server->FlushQueue();
    ASSERT_EQ(m_http.PendingCount(), 1u);
    StepRealSeconds(0.9);
    EXPECT_FALSE(outcome.Done());
    StepRealSeconds(0.2);  // stepped real time, well before the backend answers
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.ErrorCode(), ServerStatusCode::REQUEST_TIMEOUT);
    EXPECT_EQ(outcome.ErrorStatus(), "Max specified timeout reached");
    EXPECT_EQ((*m_server->GetRequestQueue().Find(key))->status, QueueStatus::TIMEOUT);
    EXPECT_EQ(m_http.PendingCount(), 0u) << "the late answer is abandoned";
}

TEST_F(ServerFailures, BodiesThatAreNotAnAnswerReachTheErrorCallbacks) {
    for (const FaultKind kind : {FaultKind::Malformed, FaultKind::Truncated}) {
        SCOPED_TRACE(static_cast<int>(kind));
        AddFault(kind);
        const Outcome outcome = Call(LevelsCall());
        EXPECT_EQ(outcome.errors, 1);
        EXPECT_EQ(outcome.finished, 0);
        EXPECT_EQ(outcome.ErrorCode(), 200) << "the HTTP status of the broken answer";
        EXPECT_FALSE(outcome.ErrorStatus().empty());
        m_server->FlushQueue();
    }
    EXPECT_EQ(Call(LevelsCall()).finished, 1) << "the next call is fine";
}

TEST_F(ServerFailures, BackendRefusalsArePassedOnWithTheirCodeAndMessage) {
    // A wrong signing key: the backend refuses the signature.
    const std::string key = m_server->GetAuthDetails().authCreationKey();
    m_server->GetAuthDetails().SetAuthCreationKey("not-the-key");
    const Outcome badSignature = Call(LevelsCall());
    EXPECT_EQ(badSignature.ErrorCode(), ServerStatusCode::UNAUTHORIZED);
    EXPECT_FALSE(badSignature.ErrorStatus().empty());
    EXPECT_EQ(badSignature.ErrorStatus().find("not-the-key"), std::string::npos);
    m_server->GetAuthDetails().SetAuthCreationKey(key);

    // An error inside the envelope carries the backend's resources.
    Request missing;
    missing.endpoint = "test/documents";
    missing.uriObject = "no-such-document";
    const Outcome notFound = Call(missing);
    EXPECT_EQ(notFound.ErrorCode(), ServerStatusCode::NOT_FOUND);
    EXPECT_FALSE(notFound.ErrorStatus().empty());
    EXPECT_TRUE(notFound.error.Contains("resources"));

    // An envelope whose code is 0 ends the call as a failure too, rather than never.
    RefBackend::Fault zero;
    zero.kind = FaultKind::Condition;
    zero.status = 0;
    zero.httpStatus = 200;
    zero.endpoint = "palvern/levels";
    m_backend->Faults().Add(zero);
    const Outcome noCode = Call(LevelsCall());
    EXPECT_EQ(noCode.errors, 1);
    EXPECT_EQ(noCode.ErrorCode(), 0);

    // The signing key never reaches the log.
    for (const Engine::LogLine& line : m_log.Lines()) {
        EXPECT_EQ(line.message.find(key), std::string::npos) << line.message;
    }
}

TEST_F(ServerFailures, AMissingAnswerIsRetriedTwiceThenFailsAsALostNetwork) {
    // Plain calls with no HTTP answer at all, every time: a closed port, and a host whose
    // name does not resolve (its retries are answered from the client's memory of it).
    for (const char* url : {"https://127.0.0.1:1/nothing-listens-here", "https://lifepath-test.invalid/nothing"}) {
        SCOPED_TRACE(url);
        Request plain;
        plain.urlOverride = url;
        plain.forceDoRequest = true;
        Outcome outcome;
        const std::string key = Queue(plain, outcome);
        ASSERT_TRUE(RunUntil([&] { return outcome.Done(); }));
        EXPECT_EQ(outcome.errors, 1);
        EXPECT_EQ(outcome.ErrorCode(), ServerStatusCode::NETWORK_LOSS);
        EXPECT_EQ(outcome.ErrorStatus(), "Max retries exceeded");
        EXPECT_EQ((*m_server->GetRequestQueue().Find(key))->numRetries, Server::MAX_RETRIES);
        m_server->FlushQueue();
    }
}

}  // namespace
}  // namespace ServerTests
