// A process killed while it writes the cache must leave every completed write
// readable. The writer runs in a child process that reports each completed write
// over a pipe; the parent kills it with SIGKILL at a known point and then loads.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/log/Log.h"
#include "tests/backend/support/CacheFixture.h"

namespace BackendTest {
namespace {

using ZBServer::Server::CacheWriteStep;
using ZBServer::Server::ServerCache;

constexpr char kWritten = 'W';
constexpr char kStopped = 'S';
constexpr int kPadding = 200;  // documents in every snapshot, so a write takes a while

std::string Body(int write) {
    return "written by write " + std::to_string(write);
}

void Send(int fd, char byte) {
    while (::write(fd, &byte, 1) != 1) {
    }
}

// Runs in the child: write after write, each adding one document. With a stop
// step, write number `stopWrite` halts at that step and waits to be killed.
[[noreturn]] void WriteForever(const std::filesystem::path& folder, int reportFd,
                               std::optional<CacheWriteStep> stopStep, int stopWrite) {
    RegisterTestDocuments();
    FakeCacheHost host;
    ZBServer::Server::ServerCacheSettings settings;
    settings.dataFolder = folder;
    ServerCache cache(host, settings);
    for (int i = 0; i < kPadding; ++i) {
        auto note = std::make_shared<NoteDocument>();
        note->objectID = "padding" + std::to_string(i);
        note->body = std::string(300, static_cast<char>('a' + i % 26));
        note->SetWriteToDisk();
        cache.SetObject(note->objectID, note);
    }
    for (int write = 0;; ++write) {
        auto note = std::make_shared<NoteDocument>();
        note->objectID = "doc" + std::to_string(write);
        note->body = Body(write);
        note->SetWriteToDisk();
        cache.SetObject(note->objectID, note);
        if (stopStep && write == stopWrite) {
            cache.SetWriteStepObserver([&](CacheWriteStep step) {
                if (step != *stopStep) return;
                Send(reportFd, kStopped);
                while (true) ::pause();  // until the parent's SIGKILL
            });
        }
        if (!cache.WriteOutSerializeCache(false)) ::_exit(3);
        Send(reportFd, kWritten);
    }
}

class CacheCrashTest : public CacheFixture {
protected:
    // Starts the writer, waits for `completed` reports (and the stop report, when a
    // stop step is given), kills it and reaps it.
    void KillWriterAfter(int completed, std::optional<CacheWriteStep> stopStep) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            WriteForever(folder.Path(), fds[1], stopStep, completed);
        }
        ::close(fds[1]);
        int reports = 0;
        bool stopped = false;
        char byte = 0;
        while ((reports < completed || (stopStep && !stopped)) && ::read(fds[0], &byte, 1) == 1) {
            if (byte == kWritten) ++reports;
            if (byte == kStopped) stopped = true;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(fds[0]);
        ASSERT_EQ(reports, completed) << "the writer stopped early";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself";
        if (stopStep) {
            ASSERT_TRUE(stopped);
        }
    }

    // Every write up to `completed` is there with what it wrote.
    void ExpectCompletedWrites(int completed) {
        auto cache = MakeCache();
        cache->LoadCache();
        for (int write = 0; write < completed; ++write) {
            const auto item = cache->GetObject("doc" + std::to_string(write));
            ASSERT_NE(item, nullptr) << "write " << write << " of " << completed << " is lost";
            item->objectData->Populate();
            EXPECT_EQ(static_cast<NoteDocument&>(*item->objectData).body, Body(write));
        }
        EXPECT_NE(cache->GetObject("padding0"), nullptr);
    }
};

TEST_F(CacheCrashTest, AKillAtAnyStepOfAWriteKeepsTheCompletedWrites) {
    for (const CacheWriteStep step : {CacheWriteStep::TemporaryPartlyWritten, CacheWriteStep::TemporaryFlushed,
                                      CacheWriteStep::PreviousGenerationKept}) {
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        KillWriterAfter(3, step);
        SCOPED_TRACE(static_cast<int>(step));
        Engine::LogCapture log;
        ExpectCompletedWrites(3);
        auto cache = MakeCache();
        cache->LoadCache();
        EXPECT_EQ(cache->GetObject("doc3"), nullptr) << "the interrupted write never completed";
        // Killed after the previous generation was set aside, each load reads that one
        // and says so; earlier kills leave the current generation in place.
        const bool fellBack = step == CacheWriteStep::PreviousGenerationKept;
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), fellBack ? 2u : 0u);
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "Loaded the previous cache generation"), fellBack);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    }
}

TEST_F(CacheCrashTest, AKillWhileWritingFreelyKeepsTheCompletedWrites) {
    for (const int completed : {1, 7, 20}) {
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        KillWriterAfter(completed, std::nullopt);
        SCOPED_TRACE(completed);
        Engine::LogCapture log;
        ExpectCompletedWrites(completed);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << "a completed generation is always readable";
    }
}

}  // namespace
}  // namespace BackendTest
