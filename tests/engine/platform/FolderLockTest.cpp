/*
 * Checks that a lock file admits one holder at a time, names that holder by process id, and is
 * free again once the holder is gone, even after SIGKILL. Rivals are either a second Acquire in
 * this process or LockInChild, which forks a process that takes the lock with plain system calls.
 * Two pipes order parent and child: the child reports on one that it holds the lock, and ends when
 * the other is closed.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include "engine/platform/FolderLock.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::FolderLock;

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A child process that takes the lock the way the game does and then either holds
// it until told to go (`release` closed) or dies at once by SIGKILL.
// `unused` are the parent's ends of the pipes, closed in the child.
pid_t LockInChild(const std::filesystem::path& file, int readyPipe, int releasePipe, bool dieAtOnce,
                  std::initializer_list<int> unused = {}) {
    // The parent leaves on the next line with the child's pid, or with -1 if the fork failed,
    // which the callers catch with ASSERT_GT.
    const pid_t child = ::fork();
    if (child != 0) return child;
    // Only system calls from here on: this is a forked copy of a threaded process.
    for (const int fd : unused) ::close(fd);
    // Opened without O_TRUNC, so a pid written by a present holder survives a refused attempt; the
    // file is emptied after flock has succeeded.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ftruncate(fd, 0) != 0) ::_exit(3);
    char text[16];
    int length = 0;
    // Turns the pid into digits without allocating. For 4072 the quotient is 0 until div is 1000,
    // then '4', '0', '7' and '2' follow; the inner zero is kept because length is no longer 0. Ten
    // digits at most fit in text.
    for (long pid = ::getpid(), div = 1000000000; div > 0; div /= 10) {
        if (pid / div != 0 || length != 0) text[length++] = static_cast<char>('0' + (pid / div) % 10);
    }
    if (::write(fd, text, static_cast<size_t>(length)) != length) ::_exit(4);
    // The kernel closes the descriptor of a killed process and drops its flock with it. Nothing
    // below is reached in this case, so the pipes may be -1.
    if (dieAtOnce) ::kill(::getpid(), SIGKILL);
    const char ready = 'r';
    if (::write(readyPipe, &ready, 1) != 1) ::_exit(5);
    char ignored = 0;
    // Blocks until all write ends of the pipe are closed, which is why the child had to close its
    // inherited copy. The lock is held meanwhile because fd stays open.
    while (::read(releasePipe, &ignored, 1) > 0) {
    }
    ::_exit(0);
}

TEST(FolderLock, OneHolderAtATimeReleasedWithTheObject) {
    TestSupport::TempDir temp;
    const std::filesystem::path file = temp / "app.lock";
    {
        Engine::FolderLockResult first = FolderLock::Acquire(file);
        ASSERT_EQ(first.outcome, FolderLock::Outcome::Locked) << first.error;
        ASSERT_TRUE(first.lock.has_value());
        EXPECT_EQ(Contents(file), std::to_string(::getpid()) + "\n") << "the holder is named for the next one";

        // A second descriptor is a second holder, even in this process.
        const Engine::FolderLockResult second = FolderLock::Acquire(file);
        EXPECT_EQ(second.outcome, FolderLock::Outcome::HeldByOther);
        EXPECT_FALSE(second.lock.has_value());
        EXPECT_EQ(second.holder, ::getpid());

        // Moving the lock keeps it held.
        const FolderLock moved = std::move(*first.lock);
        // Destroys the moved-from object, which must not release the lock that `moved` now holds.
        first.lock.reset();
        EXPECT_EQ(FolderLock::Acquire(file).outcome, FolderLock::Outcome::HeldByOther);
    }
    // `moved` went with the block above, so the lock is free. The temporary result here gives it
    // up again at the end of the statement.
    EXPECT_EQ(FolderLock::Acquire(file).outcome, FolderLock::Outcome::Locked);
    EXPECT_TRUE(std::filesystem::exists(file)) << "the file stays; only the lock goes";
}

TEST(FolderLock, AnotherProcessHoldsItUntilItEndsAndAKilledOnesLockIsTakenOver) {
    TestSupport::TempDir temp;
    const std::filesystem::path file = temp / "app.lock";

    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = LockInChild(file, ready[1], release[0], false, {ready[0], release[1]});
    ASSERT_GT(holder, 0);
    ::close(ready[1]);
    ::close(release[0]);
    char signal = 0;
    // Waits for the child's byte, so the Acquire below can't run before the child has the lock.
    // With the parent's copy of the write end closed, a child that fails early gives 0 here
    // instead of a hang.
    ASSERT_EQ(::read(ready[0], &signal, 1), 1) << "the child took the lock";

    const Engine::FolderLockResult refused = FolderLock::Acquire(file);
    EXPECT_EQ(refused.outcome, FolderLock::Outcome::HeldByOther);
    EXPECT_EQ(refused.holder, holder);
    ::close(release[1]);
    int status = 0;
    // The child must be gone before the next Acquire, or that call would race with its exit.
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(ready[0]);
    EXPECT_EQ(FolderLock::Acquire(file).outcome, FolderLock::Outcome::Locked) << "released when its holder ended";

    // kill -9 leaves the file and its pid behind, but no lock.
    const pid_t killed = LockInChild(file, -1, -1, true);
    ASSERT_GT(killed, 0);
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The child writes no newline, unlike Acquire, so this is still the killed process's own text.
    EXPECT_EQ(Contents(file), std::to_string(killed));
    const Engine::FolderLockResult takenOver = FolderLock::Acquire(file);
    EXPECT_EQ(takenOver.outcome, FolderLock::Outcome::Locked);
    EXPECT_EQ(Contents(file), std::to_string(::getpid()) + "\n");
}

TEST(FolderLock, ALockFileThatCannotBeMadeIsReportedNotHeld) {
    TestSupport::TempDir temp;
    std::filesystem::create_directories(temp / "a directory");
    for (const std::filesystem::path& file : {temp / "missing folder" / "app.lock", temp / "a directory"}) {
        SCOPED_TRACE(file.string());
        const Engine::FolderLockResult result = FolderLock::Acquire(file);
        EXPECT_EQ(result.outcome, FolderLock::Outcome::Unavailable);
        EXPECT_FALSE(result.lock.has_value());
        EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
    }
}

TEST(FolderLock, AHolderFileWithoutANumberNamesNoProcess) {
    TestSupport::TempDir temp;
    const std::filesystem::path file = temp / "app.lock";
    Engine::FolderLockResult held = FolderLock::Acquire(file);
    ASSERT_TRUE(held.lock.has_value());
    // The last text has 20 digits and exceeds the range of a 64-bit integer, so it must not come
    // out as some wrapped pid.
    for (const char* text : {"", "not a pid\n", "99999999999999999999\n"}) {
        SCOPED_TRACE(text);
        // flock is advisory, so a plain stream can still rewrite the held file. The temporary
        // stream closes at the end of the statement, which puts the text in place before Acquire
        // reads it.
        std::ofstream(file, std::ios::trunc) << text;
        const Engine::FolderLockResult refused = FolderLock::Acquire(file);
        EXPECT_EQ(refused.outcome, FolderLock::Outcome::HeldByOther);
        EXPECT_EQ(refused.holder, 0);
    }
}

}  // namespace
