/*
 * Exercises how the backend serves many connections at once, first through ConnectionThreads alone
 * and then through a running backend with silent TCP connections open against it. IdleConnections
 * opens raw sockets that never begin a TLS handshake, which leaves the server waiting for each
 * until its time-out. Tests that need other time-outs restart the fixture's backend with their own
 * options, and must do so before connecting because the port is read from the new backend.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "app/backend/ConnectionThreads.h"
#include "tests/app/backend/BackendFixture.h"

namespace BackendTests {
namespace {

using namespace std::chrono_literals;

TEST(ConnectionThreads, EveryJobRunsOnAThreadOfItsOwnUpToTheLimit) {
    constexpr int kLimit = 8;
    constexpr int kJobs = 12;
    RefBackend::ConnectionThreads threads(kLimit);
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    int peak = 0;
    int done = 0;
    bool release = false;
    for (int i = 0; i < kJobs; ++i) {
        // Each job counts itself in and then blocks until release is set. With 12 jobs and a limit
        // of 8, eight block here and four stay queued, so running settles at 8.
        threads.Enqueue([&] {
            std::unique_lock lock(mutex);
            peak = std::max(peak, ++running);
            changed.notify_all();
            // Waiting gives up the mutex, which lets the next job enter and be counted while this
            // one still occupies its thread.
            changed.wait(lock, [&] { return release; });
            --running;
            ++done;
            changed.notify_all();
        });
    }
    {
        // Blocked jobs all run at once: none waits for another to finish.
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, 20s, [&] { return running == kLimit; })) << running << " running";
    }
    EXPECT_EQ(threads.ThreadCount(), static_cast<std::size_t>(kLimit)) << "the rest wait for a free thread";
    {
        // The flag is set under the mutex so that a job between testing it and going to sleep
        // cannot miss the wake-up.
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, 20s, [&] { return done == kJobs; })) << done << " done";
    // Read after all 12 jobs are done, so it also covers the four that started late: they must
    // have reused freed threads without pushing the count above 8.
    EXPECT_EQ(peak, kLimit);
}

// Plain TCP connections that never say anything, closed at the end of the scope.
class IdleConnections {
public:
    // Stops at the first failed socket or connect and keeps what it has opened so far. Callers
    // compare Count() with the number they asked for before relying on it.
    IdleConnections(int port, int count) {
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            if (fd < 0) break;
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
                ::close(fd);
                break;
            }
            m_fds.push_back(fd);
        }
    }
    ~IdleConnections() {
        for (const int fd : m_fds) ::close(fd);
    }
    // The object owns its descriptors. A copy would close the same numbers a second time, by which
    // point they could belong to other sockets.
    IdleConnections(const IdleConnections&) = delete;
    IdleConnections& operator=(const IdleConnections&) = delete;

    std::size_t Count() const { return m_fds.size(); }
    // Needs at least one open connection, since front() on an empty vector is undefined. The
    // caller asserts the count first.
    int First() const { return m_fds.front(); }

private:
    std::vector<int> m_fds;
};

using Connections = BackendTest;

TEST_F(Connections, IdleConnectionsDoNotHoldUpACall) {
    // The handshake time-out is far beyond the call's own: a server that made the call
    // wait behind the idle connections would fail it.
    RefBackend::BackendOptions options;
    options.limits.readTimeout = 120s;
    options.limits.idleTimeout = 120s;
    StartBackend(options);
    constexpr int kIdle = 300;  // many more than a fixed pool of one per core
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    // Client and server ends both live in this process, so 300 connections take about 600
    // descriptors; 4 * 300 = 1200 leaves room for the rest. The soft limit is raised only if the
    // hard limit permits it, and otherwise the count check below reports the shortage.
    if (limit.rlim_cur < 4 * kIdle && limit.rlim_max >= 4 * kIdle) {
        limit.rlim_cur = 4 * kIdle;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    {
        const IdleConnections idle(m_backend->Port(), kIdle);
        ASSERT_EQ(idle.Count(), static_cast<std::size_t>(kIdle));

        CallSpec spec;
        spec.method = "POST";
        spec.path = "users";
        Engine::HttpRequest request = m_client->Build(spec);
        request.timeout = 20s;
        const Reply reply = m_client->Send(std::move(request));
        EXPECT_EQ(reply.Code(), 201) << reply.error << " " << reply.text;
    }
}

TEST_F(Connections, AConnectionThatNeverSpeaksIsClosedAfterTheReadTimeOut) {
    RefBackend::BackendOptions options;
    options.limits.readTimeout = 200ms;
    StartBackend(options);
    const IdleConnections idle(m_backend->Port(), 1);
    ASSERT_EQ(idle.Count(), 1u);
    timeval guard{};
    guard.tv_sec = 30;  // far beyond the time-out: only a server that never closes reaches it
    ASSERT_EQ(::setsockopt(idle.First(), SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard), 0);
    char byte = 0;
    // recv gives 0 only when the peer closes in an orderly way. If the 30 s guard runs out it
    // gives -1, so a server that keeps the connection open fails the test instead of hanging it.
    EXPECT_EQ(::recv(idle.First(), &byte, 1, 0), 0) << "the server closes the connection";
}

TEST_F(Connections, ASecondBackendCannotShareThePort) {
    TestSupport::TempDir otherData;
    RefBackend::BackendOptions options;
    // A data folder of its own leaves the port as the only thing the two backends compete for.
    options.dataDir = otherData.Path();
    options.port = m_backend->Port();
    options.seedFile = RefBackend::DefaultSeedFile();
    RefBackend::ReferenceBackend second(std::move(options));
    EXPECT_FALSE(second.Start());
    EXPECT_TRUE(m_log.Contains(Engine::LogLevel::Error, "cannot listen"));
}

}  // namespace
}  // namespace BackendTests
