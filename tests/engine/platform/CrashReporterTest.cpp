/*
 * Checks the crash reporter through the files it leaves in a temporary folder and through the
 * engine log. Plain lines and non-fatal errors are appended to one file, which is moved aside once
 * full. A folder that cannot be written costs a single warning and no exception.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/platform/CrashReporter.h"
#include "tests/support/TempDir.h"

namespace {

// A file that cannot be opened gives an empty string, so a missing log shows up as a failed
// comparison.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CrashReporter, LinesAndNonFatalsGoToAPrivateFileOneLineEach) {
    TestSupport::TempDir folder;
    Engine::LogCapture log;
    // The clock is passed in as milliseconds since the Unix epoch, which makes the timestamps
    // predictable: this value is 2024-05-01T12:00:00.123Z.
    Engine::CrashReporter reporter(folder.Path(), [] { return std::int64_t{1714564800123}; });
    // The line break inside the message must come out as a backslash and an n, or one record would
    // take up two lines.
    reporter.Log("WriteOutSerializeCache failed, vendorID: v1,\nplayerID: p1");
    reporter.RecordNonFatal("WriteOutSerializeCache");
    reporter.RecordNonFatal("NewPlayerError", "code: 500");

    EXPECT_EQ(ReadFile(folder / "crash_log.txt"),
              "2024-05-01T12:00:00.123Z log WriteOutSerializeCache failed, vendorID: v1,\\nplayerID: p1\n"
              "2024-05-01T12:00:00.123Z non-fatal WriteOutSerializeCache\n"
              "2024-05-01T12:00:00.123Z non-fatal NewPlayerError: code: 500\n");
    struct stat info {};
    ASSERT_EQ(::stat((folder / "crash_log.txt").c_str(), &info), 0);
    // The mask drops the file type bits, leaving read and write for the owner only.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "non-fatal NewPlayerError: code: 500"));
}

TEST(CrashReporter, AFullFileRollsOverAndAnUnwritableFolderOnlyLogs) {
    TestSupport::TempDir folder;
    {
        // The inner scope closes the stream, so all bytes are on disk before the reporter looks at
        // the file.
        std::ofstream full(folder / "crash_log.txt");
        full << std::string(Engine::CrashReporter::kMaxFileBytes, 'x');
    }
    Engine::CrashReporter reporter(folder.Path());
    reporter.Log("after the roll-over");
    EXPECT_EQ(std::filesystem::file_size(folder / "crash_log.1.txt"), Engine::CrashReporter::kMaxFileBytes);
    EXPECT_NE(ReadFile(folder / "crash_log.txt").find("after the roll-over"), std::string::npos);
    // The new file holds just the one short line, so nothing of the old content was carried over.
    EXPECT_LT(std::filesystem::file_size(folder / "crash_log.txt"), 100u);

    Engine::LogCapture log;
    Engine::CrashReporter nowhere(folder / "missing" / "folder");
    nowhere.Log("one");
    nowhere.RecordNonFatal("two");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u) << "the failure is reported once";
}

}  // namespace
