// Queueing: merging identical calls, answers from the cache, calls that may not go
// out, and callers whose callbacks throw.

#include <stdexcept>

#include "backend/documents/levels/Level.h"
#include "backend/server/ServerStatusCode.h"
#include "tests/backend/server/ServerFixture.h"

namespace ServerTests {
namespace {

using ZBServer::Server::QueueStatus;

// The order in SetUp matters: StartServer reads the port of the backend that the base SetUp has
// started, and CreatePlayer queues through the new m_server. CreatePlayer ends by flushing its own
// finished call, so the queue sizes checked in the tests count only their own calls.
class ServerQueue : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        StartServer();
        CreatePlayer();
    }
};

TEST_F(ServerQueue, IdenticalCallsShareOneHttpRequestAndEveryCallerHears) {
    Outcome first;
    Outcome second;
    Outcome other;
    const std::string key = Queue(LevelsCall(), first);
    // The returned key identifies the queue entry, so an equal key means the second caller joined
    // the first one's entry. With limit 5 in place of -1 the key differs, and three callers end up
    // in two entries.
    EXPECT_EQ(Queue(LevelsCall(), second), key);
    Request differentArgs = LevelsCall();
    differentArgs.requestData.args.Set("limit", 5);
    EXPECT_NE(Queue(differentArgs, other), key);

    ASSERT_EQ(m_server->GetRequestQueue().Size(), 2u);
    EXPECT_EQ((*m_server->GetRequestQueue().Find(key))->callbacks.size(), 2u);
    // Flushed by hand so that the HTTP calls can be counted before a frame is stepped and an
    // answer comes in.
    m_server->FlushQueue();
    EXPECT_EQ(m_http.PendingCount(), 2u) << "one HTTP call for the two identical ones, one for the other";

    ASSERT_TRUE(RunUntil([&] { return first.Done() && second.Done() && other.Done(); }));
    EXPECT_EQ(first.finished, 1);
    EXPECT_EQ(second.finished, 1);
    // Compares pointers, so this asks for the very same handler object, not for two equal answers.
    EXPECT_EQ(first.handler, second.handler) << "both callers get the one answer";
    EXPECT_EQ(first.handler->GetNumHits(), 10);
    EXPECT_NE(other.handler, first.handler);
}

TEST_F(ServerQueue, AFreshCachedAnswerEndsTheCallAndAStaleOneIsOfferedWhileTheCallGoesOut) {
    constexpr std::int64_t kCacheTimeout = 5000;
    // The device clock stands still while this call runs, however long the network takes. The age
    // of the answer is therefore exactly what the test adds: 4999 ms for the next call, then 5000
    // ms.
    const Outcome fetched = Call(LevelsCall(), kCacheTimeout);
    ASSERT_EQ(fetched.finished, 1) << fetched.ErrorStatus();

    // 1 ms younger than the time-out: final, nothing is sent.
    m_deviceNow += kCacheTimeout - 1;
    Outcome fresh;
    Queue(LevelsCall(), fresh, kCacheTimeout);
    EXPECT_EQ(fresh.finished, 1) << "answered before QueueRequest returns";
    EXPECT_EQ(fresh.cached, 0);
    EXPECT_EQ(fresh.handler, fetched.handler);
    // A flush would send a waiting call, so no pending HTTP request shows that the fresh answer
    // left nothing to fetch.
    m_server->FlushQueue();
    EXPECT_EQ(m_http.PendingCount(), 0u);

    // Exactly the time-out: stale, offered through `cache`, then fetched again.
    m_deviceNow += 1;
    Outcome stale;
    Queue(LevelsCall(), stale, kCacheTimeout);
    EXPECT_EQ(stale.cached, 1);
    EXPECT_EQ(stale.finished, 0);
    EXPECT_EQ(stale.cachedHandler->GetNumHits(), 10);
    // Done() ignores `cached`, so this waits for the fetched answer and is not satisfied by the
    // stale one.
    ASSERT_TRUE(RunUntil([&] { return stale.Done(); }));
    EXPECT_EQ(stale.finished, 1);
    // The clock moved 5000 ms between the two fetches, so a later creation time tells a new answer
    // from the cached one.
    EXPECT_GT(stale.handler->GetCreationTime(), fetched.handler->GetCreationTime());
}

TEST_F(ServerQueue, CallsThatMayNotGoOutAreAnsweredFromTheCacheOrNotAtAll) {
    ASSERT_EQ(Call(LevelsCall()).finished, 1);
    // Removes the finished entry but leaves its answer in the cache, which the frozen call below
    // depends on.
    m_server->FlushQueue();
    ASSERT_TRUE(m_server->GetRequestQueue().Empty());
    Request unknown;
    unknown.endpoint = "test/documents";
    unknown.uriObject = "missing";

    // Frozen requests: a cached answer counts as fresh, an uncached call is dropped,
    // and a call that ignores the flag still goes out.
    m_server->GetAuthDetails().SetFreezeRequests(true);
    Outcome cached;
    // With a time-out of 0 even an answer of age 0 would be stale; the frozen flag is what makes
    // it final here.
    Queue(LevelsCall(), cached, 0);
    EXPECT_EQ(cached.finished, 1);
    Outcome dropped;
    Queue(unknown, dropped);
    Request ignoring = LevelsCall();
    // A limit not used before has no cached answer, so this call can only end through the network.
    ignoring.requestData.args.Set("limit", 3);
    ignoring.ignoreFrozenRequestsFlag = true;
    Outcome sent;
    Queue(ignoring, sent);
    EXPECT_EQ(m_server->GetRequestQueue().Size(), 1u) << "only the call that ignores the flag waits";
    ASSERT_TRUE(RunUntil([&] { return sent.Done(); }));
    EXPECT_EQ(sent.finished, 1) << sent.ErrorStatus();
    EXPECT_FALSE(m_server->GetRequestsFrozen()) << "the answer had no freeze_requests";
    // Checked after the frames that brought the other answer, so the dropped call had its chance
    // and neither callback was run.
    EXPECT_FALSE(dropped.Done());

    // No player id and no forceDoRequest: never sent, and silent without a cached answer.
    m_server->GetAuthDetails().SetAuthPlayerId("");
    Outcome silent;
    Queue(unknown, silent);
    m_server->FlushQueue();
    StepRealSeconds(1.0);
    EXPECT_EQ(m_http.PendingCount(), 0u);
    EXPECT_FALSE(silent.Done());
    EXPECT_EQ(silent.cached, 0);
}

TEST_F(ServerQueue, AThrowingCallbackIsLoggedAndNeitherTheOtherCallersNorTheQueueSuffer) {
    Outcome second;
    // Queued first, so the throwing callback sits ahead of `second` in the shared entry.
    m_server->QueueRequest(LevelsCall(), "test", {}, [](const HandlerPtr&) { throw std::runtime_error("caller bug"); });
    Queue(LevelsCall(), second);
    ASSERT_TRUE(RunUntil([&] { return second.Done(); }));
    EXPECT_EQ(second.finished, 1);
    EXPECT_TRUE(m_log.Contains(Engine::LogLevel::Error, "caller bug"));

    // An int is not a std::exception, so a handler for that type alone would let it through.
    m_server->QueueRequest(LevelsCall(), "test", {}, [](const HandlerPtr&) { throw 42; });
    // Limit 2 gives this call a key of its own, so it does not join the entry whose callback
    // throws.
    const Outcome later = Call([] {
        Request request = LevelsCall();
        request.requestData.args.Set("limit", 2);
        return request;
    }());
    EXPECT_EQ(later.finished, 1) << "the queue still works";
}

TEST_F(ServerQueue, AnEndedQueueIsEmptiedOnTheNextPassWithNothingToSend) {
    Outcome outcome;
    const std::string key = Queue(LevelsCall(), outcome);
    ASSERT_TRUE(RunUntil([&] { return outcome.Done(); }));
    // An ended entry stays findable by its key, which is how tests read its status and retry count
    // after the answer. They must do so before the next flush.
    ASSERT_EQ(m_server->GetRequestQueue().Size(), 1u);
    EXPECT_EQ((*m_server->GetRequestQueue().Find(key))->status, QueueStatus::FINISHED);
    m_server->FlushQueue();
    EXPECT_TRUE(m_server->GetRequestQueue().Empty());
}

}  // namespace
}  // namespace ServerTests
