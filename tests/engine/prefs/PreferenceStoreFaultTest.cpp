// A store that cannot be written (full disk, failing drive, read-only file or
// folder) is never moved aside: the run goes on with what could be read, and the
// next run with space or permission back finds everything.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/FaultVfs.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::LogLevel;
using Engine::PreferenceStore;
using TestSupport::FaultVfs;

std::string ReadFile(const std::filesystem::path& file) {
    // A file that can't be opened gives an empty string, the same as an empty file.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A store as a few boots leave it.
void WriteHealthyStore(const std::filesystem::path& file) {
    // The store is destroyed on return, so the tests read and change the file with no store open
    // on it.
    auto store = PreferenceStore::Open(file);
    store->SetInt("boot_count", 41);
    store->SetString("install_id", "X5jTw7/BWAbqDEbZT7WT0cyzDMbcJOhi4i9XNRPOiAo=");
    store->SetString("install_time", "1735120000000");
    store->SetFloat("volume", 0.75f);
    // 200 values of 100 bytes are 20,000 bytes, more than fits in one database page of SQLite's
    // default 4096 bytes.
    for (int i = 0; i < 200; ++i) store->SetString("progress" + std::to_string(i), std::string(100, 'p'));
    // A failure here leaves this helper but not the test that called it.
    ASSERT_TRUE(store->Flush());
}

// Empty when the store holds what WriteHealthyStore wrote, else what differs.
std::string HealthyValuesProblems(const PreferenceStore& store) {
    std::string problems;
    // The fallback differs from the stored value, so a missing key is reported just like a wrong
    // one.
    if (store.GetInt("boot_count", -1) != 41) problems += "boot_count; ";
    if (store.GetString("install_id") != "X5jTw7/BWAbqDEbZT7WT0cyzDMbcJOhi4i9XNRPOiAo=") problems += "install_id; ";
    if (store.GetString("install_time") != "1735120000000") problems += "install_time; ";
    if (store.GetFloat("volume", -1.0f) != 0.75f) problems += "volume; ";
    for (int i = 0; i < 200; ++i) {
        if (store.GetString("progress" + std::to_string(i)) != std::string(100, 'p')) {
            problems += "progress" + std::to_string(i) + "; ";
            // One bad entry is enough; stopping keeps the failure message short.
            break;
        }
    }
    return problems;
}

bool AnythingMovedAside(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Looks for the name a set-aside store would carry, such as "prefs.db.damaged-1", directly
        // in the folder and not below it.
        if (entry.path().filename().string().find("damaged") != std::string::npos) return true;
    }
    return false;
}

TEST(PreferenceStoreFaults, AFullDiskOrFailingDriveAtStartUpLeavesTheStoreAsItIs) {
    struct Case {
        const char* name;
        FaultVfs::Fault fault;
        bool readable;
    };
    const Case cases[] = {
        {"full disk", FaultVfs::Fault::Full, true},
        {"write errors", FaultVfs::Fault::WriteError, true},
        {"read and write errors", FaultVfs::Fault::ReadAndWrite, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir dir;
        const auto file = dir / "prefs.db";
        // Written before the FaultVfs exists, so the healthy store is made by the ordinary file
        // system.
        WriteHealthyStore(file);
        const std::string before = ReadFile(file);
        {
            // Declared before the store, so it is destroyed after it: the store must close while
            // its file system is still registered.
            FaultVfs vfs;
            // Set before Open, so that start-up itself meets the fault.
            vfs.Set(c.fault);
            Engine::LogCapture log;
            auto store = PreferenceStore::Open(file);
            ASSERT_TRUE(store);
            // Guards against a pass in which no operation was refused. TakeRefused also sets the
            // count back to zero.
            EXPECT_GT(vfs.TakeRefused(), 0) << "the fault never struck";
            // One line says so, naming the file.
            EXPECT_EQ(log.Count(LogLevel::Error), 1u);
            EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.readable ? "cannot be written" : "neither written nor read"));
            EXPECT_TRUE(log.Contains(LogLevel::Error, "left as it is"));
            if (c.readable) {
                EXPECT_EQ(HealthyValuesProblems(*store), "") << "the run goes on with what it could read";
            } else {
                // With reads failing too, the store starts empty, so the key is absent although
                // the file holds it.
                EXPECT_FALSE(store->HasKey("boot_count"));
            }
            store->SetInt("boot_count", 42);
            EXPECT_FALSE(store->Flush()) << "a flush that writes nothing does not say it saved";
            EXPECT_EQ(store->GetInt("boot_count"), 42);
        }
        // Compared after the block, so whatever the store does on closing is covered too.
        EXPECT_EQ(ReadFile(file), before) << "the store file was changed";
        EXPECT_FALSE(AnythingMovedAside(dir.Path()));

        // Space back: everything is found, nothing is reported.
        Engine::LogCapture log;
        auto store = PreferenceStore::Open(file);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        // This expects boot_count 41: the 42 from the failed flush lived in memory and ended with
        // that store.
        EXPECT_EQ(HealthyValuesProblems(*store), "");
    }
}

TEST(PreferenceStoreFaults, AStoreReadAtStartUpSavesOnceTheDiskHasSpaceAgain) {
    TestSupport::TempDir dir;
    const auto file = dir / "prefs.db";
    WriteHealthyStore(file);
    {
        FaultVfs vfs;
        vfs.Set(FaultVfs::Fault::Full);
        auto store = PreferenceStore::Open(file);
        store->SetInt("boot_count", 42);
        // A delete has to stay pending through the failed flushes just as a changed value does.
        store->DeleteKey("progress0");
        EXPECT_FALSE(store->Flush());
        // The second failure checks that the first one didn't drop the pending changes.
        EXPECT_FALSE(store->Flush());
        vfs.Set(FaultVfs::Fault::None);
        Engine::LogCapture log;
        EXPECT_TRUE(store->Flush());
        EXPECT_TRUE(log.Contains(LogLevel::Info, "can be written again"));
        // A fresh change after the recovery shows that the store saves normally again, not just
        // once.
        store->SetInt("after", 1);
        EXPECT_TRUE(store->Flush());
    }
    auto store = PreferenceStore::Open(file);
    EXPECT_EQ(store->GetInt("boot_count"), 42);
    EXPECT_FALSE(store->HasKey("progress0"));
    // An untouched neighbour of the deleted key, read at start-up under the fault, must still be
    // there.
    EXPECT_EQ(store->GetString("progress1"), std::string(100, 'p'));
    EXPECT_EQ(store->GetString("install_time"), "1735120000000");
    EXPECT_EQ(store->GetInt("after"), 1);
}

TEST(PreferenceStoreFaults, AFlushThatFailsMidRunKeepsTheChangesAndWritesThemLater) {
    for (const FaultVfs::Fault fault : {FaultVfs::Fault::Full, FaultVfs::Fault::WriteError}) {
        SCOPED_TRACE(fault == FaultVfs::Fault::Full ? "full disk" : "write errors");
        TestSupport::TempDir dir;
        const auto file = dir / "prefs.db";
        WriteHealthyStore(file);
        {
            FaultVfs vfs;
            auto store = PreferenceStore::Open(file);
            store->SetInt("stage", 1);
            // Succeeds before the fault is set, so the store is known to be writable and the
            // failure comes in the middle of a run.
            ASSERT_TRUE(store->Flush());

            vfs.Set(fault);  // the disk fills up
            Engine::LogCapture log;
            for (int stage = 2; stage <= 4; ++stage) {
                // Overwrites one key at each stage while the job keys add up, so the later flush
                // must carry both the newest value and all the added keys.
                store->SetInt("stage", stage);
                store->SetString("job" + std::to_string(stage), "Jobs.Stage" + std::to_string(stage));
                EXPECT_FALSE(store->Flush());
            }
            store->DeleteKey("progress7");
            EXPECT_FALSE(store->Flush());
            EXPECT_GT(vfs.TakeRefused(), 0);
            // Four flushes have failed by now: three in the loop and one after the delete.
            EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "said once, not at every flush";
            EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory"));
            EXPECT_EQ(store->GetInt("stage"), 4) << "memory keeps the values";
            EXPECT_EQ(store->GetString("job2"), "Jobs.Stage2");

            vfs.Set(FaultVfs::Fault::None);  // space again
            // No new change precedes this flush. It has to write what the four failed ones left:
            // stage 4, job2 to job4 and the removal of progress7.
            EXPECT_TRUE(store->Flush());
            EXPECT_TRUE(log.Contains(LogLevel::Info, "written again"));
        }
        Engine::LogCapture log;
        auto store = PreferenceStore::Open(file);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        EXPECT_EQ(store->GetInt("stage"), 4);
        for (int stage = 2; stage <= 4; ++stage) {
            EXPECT_EQ(store->GetString("job" + std::to_string(stage)), "Jobs.Stage" + std::to_string(stage));
        }
        EXPECT_FALSE(store->HasKey("progress7"));
        // Comes from the healthy store and was not touched in this run, so saving the pending
        // changes must leave it alone.
        EXPECT_EQ(store->GetInt("boot_count"), 41);
    }
}

// Runs `body` as a user that file permissions apply to: in a child process that
// gives up root when the tests run as root, else here. Answers what `body` answered
// (empty for success).
std::string RunWithoutRoot(const std::filesystem::path& folder, const std::function<std::string()>& body) {
    // Root passes file permission checks, so as root the read-only cases would test nothing; any
    // other user can run `body` in place.
    if (geteuid() != 0) return body();
    constexpr uid_t kNobody = 65534;
    // The owner has to change while the process is still root. The new user then owns the files,
    // and the owner bits set by the test apply to it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (chown(entry.path().c_str(), kNobody, kNobody) != 0) return "chown failed";
    }
    if (chown(folder.c_str(), kNobody, kNobody) != 0) return "chown failed";
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    // Giving up root can't be undone, so a child does it and the test process keeps its rights for
    // the cases that follow.
    const pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        close(fds[0]);
        // The group goes first: after setuid the process no longer has the right to change it. If
        // either call fails, `body` isn't run.
        std::string answer = setgid(kNobody) == 0 && setuid(kNobody) == 0 ? body() : "cannot give up root";
        // Success is sent as a word, so a child that ends without answering isn't taken for one
        // that found no problem.
        if (answer.empty()) answer = "ok";
        const ssize_t written = write(fds[1], answer.data(), answer.size());
        // _exit skips the exit handlers and the stream buffers copied from the parent, which would
        // otherwise run or be written twice.
        _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
    }
    // While the parent holds a write end open, the loop below would never see the end of the pipe.
    close(fds[1]);
    std::string answer;
    char buffer[256];
    // Reads to the end before waiting for the child: an answer larger than the pipe's buffer would
    // block its write, and then both would wait for each other.
    for (ssize_t got; (got = read(fds[0], buffer, sizeof(buffer))) > 0;)
        answer.append(buffer, static_cast<std::size_t>(got));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Tested before the answer, since a child that wrote part of its text exits with 1 and one
    // that crashed didn't exit normally.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed: " + answer;
    return answer == "ok" ? "" : answer;
}

TEST(PreferenceStoreFaults, AReadOnlyFileOrFolderIsLeftAsItIsAndFoundAgainLater) {
    struct Case {
        const char* name;
        mode_t fileMode;
        mode_t folderMode;
        bool readable;
    };
    // The two modes fail in different ways. A 0644 file in a 0555 folder is itself writable, but
    // SQLite can't create its journal or log files beside it; a 0444 file refuses the write
    // directly.
    const Case cases[] = {
        {"read-only file", 0444, 0755, true},
        {"read-only folder", 0644, 0555, true},
        {"read-only file and folder", 0444, 0555, true},
        {"unreadable file", 0000, 0755, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir dir;
        // A folder of its own, so the changes of mode and owner leave the temporary folder alone.
        const auto folder = dir / "data";
        const auto file = folder / "prefs.db";
        WriteHealthyStore(file);
        // Read before the chmod, because mode 0000 would keep an ordinary user from reading it
        // afterwards.
        const std::string before = ReadFile(file);
        ASSERT_EQ(chmod(file.c_str(), c.fileMode), 0);
        ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);

        // Problems come back as text and not as EXPECT failures, because a failure recorded in a
        // forked child wouldn't reach the parent's test result.
        const std::string problems = RunWithoutRoot(folder, [&]() -> std::string {
            std::string found;
            Engine::LogCapture log;
            auto store = PreferenceStore::Open(file);
            if (log.Count(LogLevel::Error) != 1 || !log.Contains(LogLevel::Error, "left as it is")) {
                found += "not one line saying the store is left as it is; ";
            }
            if (c.readable) {
                // The values are checked before boot_count is set to 42 below, which would count
                // as a difference.
                found += HealthyValuesProblems(*store);
            } else if (store->HasKey("boot_count")) {
                found += "read an unreadable file; ";
            }
            store->SetInt("boot_count", 42);
            if (store->Flush()) found += "a flush said it saved; ";
            if (store->GetInt("boot_count") != 42) found += "the change was lost in memory; ";
            return found;
        });
        EXPECT_EQ(problems, "");

        // Permission back: the file is as it was and everything is found.
        ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
        // Both modes must be back before ReadFile, or an unreadable file would come out as an
        // empty string.
        ASSERT_EQ(chmod(file.c_str(), 0644), 0);
        EXPECT_EQ(ReadFile(file), before);
        EXPECT_FALSE(AnythingMovedAside(folder));
        Engine::LogCapture log;
        auto store = PreferenceStore::Open(file);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        // Opened afresh with permission back, so boot_count must be 41 again and not the 42 that
        // couldn't be saved.
        EXPECT_EQ(HealthyValuesProblems(*store), "");
    }
}

}  // namespace
