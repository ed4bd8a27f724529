/*
 * Checks how files are written so that a reader finds either the old or the complete new content.
 * ReplaceFileAtomically is run over leftovers at its temporary name, and SyncedFileWriter is
 * opened, refused and abandoned without a commit. Every test works in a temporary folder of its
 * own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "backend/io/SyncedFile.h"
#include "tests/support/TempDir.h"

namespace BackendTest {
namespace {

using ZBServer::IO::ReplaceFileAtomically;
using ZBServer::IO::SyncedFileWriter;

// A view without a copy. A temporary string passed in lives until the end of the full statement,
// which covers the call that uses the view.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A file that cannot be opened gives an empty text, so a missing file shows up as a mismatch.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// lstat looks at the name itself, not at a link's target; the mask drops the file type and keeps
// the nine permission bits.
unsigned ModeOf(const std::filesystem::path& file) {
    struct stat info {};
    EXPECT_EQ(::lstat(file.c_str(), &info), 0);
    return info.st_mode & 0777;
}

// What an interrupted write may leave at the temporary name: a file, or a link an
// attacker planted. Either is replaced, and a link's target is never written.
TEST(SyncedFileTest, ALeftoverAtTheTemporaryNameIsReplacedNeverFollowed) {
    TestSupport::TempDir folder;
    const std::filesystem::path target = folder / "data.bin";
    const std::filesystem::path temporary = folder / "data.bin.tmp";
    const std::filesystem::path elsewhere = folder / "elsewhere";
    { std::ofstream(elsewhere) << "untouched"; }
    // The second round finds the target of the first already in place, so it covers replacing an
    // existing file as well.
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link);
        if (link) {
            std::filesystem::create_symlink(elsewhere, temporary);
        } else {
            std::ofstream(temporary) << "half of an old write";
        }
        std::string error;
        const std::string text = link ? "second" : "first";
        ASSERT_TRUE(ReplaceFileAtomically(target, Bytes(text), 0640, error)) << error;
        EXPECT_EQ(Contents(target), text);
        EXPECT_EQ(ModeOf(target), 0640u);
        // symlink_status does not follow links, so a link left at the temporary name would be
        // noticed too.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
    }
    EXPECT_EQ(Contents(elsewhere), "untouched");
}

TEST(SyncedFileTest, AWriterFailsWithItsReasonAndLeavesNoFileBehind) {
    TestSupport::TempDir folder;
    std::string error;
    {
        SyncedFileWriter writer;
        EXPECT_FALSE(writer.Open(folder / "no" / "such" / "folder", 0600, error));
        EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    }
    {
        // The block ends the writer's life without a commit; the checks after it depend on its
        // destructor having run.
        SyncedFileWriter writer;
        ASSERT_TRUE(writer.Open(folder / "once", 0600, error)) << error;
        // A refused second Open must not disturb the file already open: the write below still
        // succeeds.
        EXPECT_FALSE(writer.Open(folder / "twice", 0600, error));
        EXPECT_EQ(error, "already open");
        ASSERT_TRUE(writer.Write(Bytes("never committed"), error));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "once")) << "an uncommitted file is removed";
    EXPECT_FALSE(std::filesystem::exists(folder / "twice"));
}

}  // namespace
}  // namespace BackendTest
