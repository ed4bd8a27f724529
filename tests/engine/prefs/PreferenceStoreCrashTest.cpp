#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::PreferenceStore;

constexpr int kKeys = 40;

// Values grow with the generation, so later flushes write more and take longer.
std::string ExpectedValue(int generation, int key) {
    const std::size_t length = 2000 + static_cast<std::size_t>(generation % 50) * 400;
    return "g" + std::to_string(generation) + ":" + std::string(length, static_cast<char>('a' + key % 26));
}

void WriteGeneration(PreferenceStore& store, int generation) {
    store.SetInt("generation", generation);
    store.SetFloat("half", static_cast<float>(generation) * 0.5f);
    for (int key = 0; key < kKeys; ++key) store.SetString("k" + std::to_string(key), ExpectedValue(generation, key));
    // A key that only odd generations hold, so deletes must be atomic too.
    if (generation % 2 == 1) {
        store.SetInt("odd", generation);
    } else {
        store.DeleteKey("odd");
    }
}

// Runs in the forked child: flushes generation after generation, reports over the
// pipe once `signalAfter` flushes are on disk, then goes on until it is killed.
[[noreturn]] void FlushUntilKilled(const std::filesystem::path& file, int firstGeneration, int signalAfter,
                                   int pipeOut) {
    auto store = PreferenceStore::Open(file);
    for (int generation = firstGeneration;; ++generation) {
        WriteGeneration(*store, generation);
        if (!store->Flush()) _exit(3);
        if (generation == firstGeneration + signalAfter - 1) {
            const char done = 1;
            if (write(pipeOut, &done, 1) != 1) _exit(4);
        }
        if (generation > firstGeneration + 100000) _exit(5);  // the parent is gone
    }
}

TEST(PreferenceStoreCrash, KilledWhileFlushingLeavesOneWholeGeneration) {
    TestSupport::TempDir dir;
    const auto file = dir / "prefs.db";
    int lastSignalled = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int firstGeneration = lastSignalled + 1;
        const int signalAfter = 2;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            FlushUntilKilled(file, firstGeneration, signalAfter, fds[1]);
        }
        close(fds[1]);
        // Waits for the report; the limit only guards against a child that hangs.
        pollfd ready{fds[0], POLLIN, 0};
        char done = 0;
        const ssize_t got = poll(&ready, 1, 60000) == 1 ? read(fds[0], &done, 1) : -1;
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        ASSERT_EQ(got, 1) << "the child ended before reporting, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        lastSignalled = firstGeneration + signalAfter - 1;

        Engine::LogCapture log;
        auto store = PreferenceStore::Open(file);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << "the store was unreadable";
        EXPECT_FALSE(std::filesystem::exists(dir / "prefs.db.damaged-1"));
        const int generation = store->GetInt("generation", -1);
        // What a returned flush wrote survives; a later flush is all there or not at all.
        ASSERT_GE(generation, lastSignalled);
        EXPECT_EQ(store->FindFloat("half"), static_cast<float>(generation) * 0.5f);
        EXPECT_EQ(store->HasKey("odd"), generation % 2 == 1);
        for (int key = 0; key < kKeys; ++key) {
            ASSERT_EQ(store->GetString("k" + std::to_string(key)), ExpectedValue(generation, key)) << "key " << key;
        }
        lastSignalled = generation;
    }
}

}  // namespace
