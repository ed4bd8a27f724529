/*
 * Checks that CredentialStore keeps string values in one private file. Most steps write through
 * one store and read through a second one built on the same folder, so a value that lived only in
 * memory would be noticed. The other cases damage the file or make it impossible to create, and
 * look at both the returned values and the captured log.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "backend/auth/CredentialStore.h"
#include "engine/log/Log.h"
#include "tests/support/TempDir.h"

namespace {

using ZBServer::Server::CredentialStore;

// Returns just the permission bits, since the mask drops the file type. If stat fails the test is
// marked failed and the zeroed struct gives 0.
unsigned ModeOf(const std::filesystem::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info.st_mode & 0777;
}

TEST(CredentialStore, KeepsValuesInAFileOnlyTheUserCanRead) {
    TestSupport::TempDir folder;
    {
        CredentialStore store(folder.Path());
        EXPECT_EQ(store.Get("authCreationKey"), std::nullopt);
        ASSERT_TRUE(store.Set("authCreationKey", "s3cret"));
        ASSERT_TRUE(store.Set("facebookAccessToken", "tok"));
        EXPECT_EQ(ModeOf(store.FilePath()), 0600u);
        EXPECT_FALSE(std::filesystem::exists(store.FilePath().string() + ".tmp"))
            << "the temporary file is renamed away";
    }
    CredentialStore reopened(folder.Path());
    EXPECT_EQ(reopened.Get("authCreationKey"), "s3cret");
    ASSERT_TRUE(reopened.Remove("facebookAccessToken"));
    // A new store has to read the file, so this shows that Remove reached the disk and not just
    // the memory of reopened.
    EXPECT_EQ(CredentialStore(folder.Path()).Get("facebookAccessToken"), std::nullopt);
    ASSERT_TRUE(reopened.Clear());
    EXPECT_FALSE(std::filesystem::exists(reopened.FilePath()));
}

TEST(CredentialStore, RestrictsAFileOthersCanReadAndSurvivesDamage) {
    TestSupport::TempDir folder;
    const auto file = folder / std::string(CredentialStore::kFileName);
    {
        std::ofstream out(file);
        out << R"({"authCreationKey": "k"})";
    }
    ::chmod(file.c_str(), 0644);
    Engine::LogCapture log;
    EXPECT_EQ(CredentialStore(folder.Path()).Get("authCreationKey"), "k");
    EXPECT_EQ(ModeOf(file), 0600u);

    {
        // Leaves a string and an object unclosed, as a write cut short would.
        std::ofstream out(file, std::ios::trunc);
        out << "{\"authCreationKey\": \"k";
    }
    CredentialStore damaged(folder.Path());
    EXPECT_EQ(damaged.Get("authCreationKey"), std::nullopt);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Damaged credentials file"));
    ASSERT_TRUE(damaged.Set("authCreationKey", "fresh"));
    EXPECT_EQ(CredentialStore(folder.Path()).Get("authCreationKey"), "fresh");
    // Goes through the captured lines for the value just stored; the damage message is among them.
    for (const Engine::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.message.find("fresh"), std::string::npos) << "a credential reached the log: " << line.message;
    }
}

TEST(CredentialStore, AFailedWriteLeavesTheStoreUnchanged) {
    TestSupport::TempDir folder;
    const auto blocked = folder / "not-a-folder";
    { std::ofstream(blocked) << "x"; }
    CredentialStore store(blocked);  // its file would have to live inside a plain file
    Engine::LogCapture log;
    EXPECT_FALSE(store.Set("authCreationKey", "k"));
    EXPECT_EQ(store.Get("authCreationKey"), std::nullopt);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Cannot store credentials"));
}

}  // namespace
