/*
 * Checks how the data folder is chosen, when it is created and what happens if it cannot be.
 * Choosing a path only combines an override with environment variables; the disk is first touched
 * when a file is asked for or the folder is ensured.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace {

using TestSupport::ScopedEnvironment;

TEST(DataFolder, ResolvesOverrideThenXdgThenHome) {
    TestSupport::TempDir temp;
    const std::string xdg = (temp / "xdg").string();
    const std::string home = (temp / "home").string();
    ScopedEnvironment xdgVariable("XDG_DATA_HOME", xdg.c_str());
    ScopedEnvironment homeVariable("HOME", home.c_str());

    // An override is used exactly as given, while a folder taken from the environment gets the
    // application's own subfolder appended.
    EXPECT_EQ(Engine::DataFolder::Resolve(temp / "given").Path(), temp / "given");
    EXPECT_EQ(Engine::DataFolder::Resolve(std::nullopt).Path(), temp / "xdg" / "lifepath");
    {
        // Shadows the outer value for this block only. With the variable unusable, the choice
        // falls through to the default below HOME.
        ScopedEnvironment relative("XDG_DATA_HOME", "relative/dir");  // ignored: not absolute
        EXPECT_EQ(Engine::DataFolder::FromEnvironment().Path(), temp / "home" / ".local" / "share" / "lifepath");
    }
    {
        ScopedEnvironment unset("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(Engine::DataFolder::FromEnvironment().Path(), temp / "home" / ".local" / "share" / "lifepath");
    }
}

TEST(DataFolder, CreatedOnDemandForTheUserOnly) {
    TestSupport::TempDir temp;
    const Engine::DataFolder folder(temp / "a" / "b");
    EXPECT_FALSE(std::filesystem::exists(folder.Path()));
    // Neither a nor b exists yet, so asking for a file path has to create the whole chain.
    const std::optional<std::filesystem::path> file = folder.File("save.db");
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(*file, temp / "a" / "b" / "save.db");
    struct stat info {};
    ASSERT_EQ(stat(folder.Path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(DataFolder, AFileInTheWayIsReported) {
    TestSupport::TempDir temp;
    // The temporary stream is destroyed at the end of the statement, so the file is closed before
    // it is used as a folder.
    std::ofstream(temp / "taken") << "x";
    Engine::LogCapture capture;
    EXPECT_FALSE(Engine::DataFolder(temp / "taken").Ensure());
    // Callers learn of the failure from the empty optional, so they must test it before using the
    // path.
    EXPECT_FALSE(Engine::DataFolder(temp / "taken").File("x").has_value());
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "not a directory"));
}

}  // namespace
