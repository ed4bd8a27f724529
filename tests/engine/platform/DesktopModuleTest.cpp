/*
 * Checks that loading the desktop module fails with a null result and a fitting message for each
 * kind of bad file, and that the folder of the running program can be found.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/DesktopModule.h"
#include "tests/support/TempDir.h"

namespace Engine {
namespace {

// The first member labels the case in failure output; the last is a fragment that the reported
// error must contain.
struct RefusedModule {
    const char* what;
    std::filesystem::path file;
    const char* error;
};

TEST(DesktopModule, RefusesWhatItCannotSafelyCall) {
    TestSupport::TempDir dir;
    std::ofstream(dir.Path() / "text.so") << "not a library";
    // Each case passes the checks that stop the ones before it: absolute path, existing file,
    // loadable library, entry point, version. The two macros must be defined by the build as paths
    // to the fake modules.
    const RefusedModule cases[] = {
        {"a relative path, which dlopen would search for", "lifepath-desktop.so", "is not absolute"},
        {"no file", dir.Path() / "lifepath-desktop.so", "is missing"},
        {"a file that is no library", dir.Path() / "text.so", "cannot load the desktop module"},
        {"a library without the entry point", LIFEPATH_FAKE_MODULE_NO_ENTRY, "has no entry point"},
        {"a module of another version", LIFEPATH_FAKE_MODULE_STALE, "is of version 999, not"},
    };
    for (const RefusedModule& refused : cases) {
        SCOPED_TRACE(refused.what);
        // Fresh for each case, so a message left by an earlier one cannot satisfy the search.
        std::string error;
        EXPECT_EQ(DesktopModule::LoadFrom(refused.file, error), nullptr);
        EXPECT_NE(error.find(refused.error), std::string::npos) << error;
    }
}

TEST(DesktopModule, LooksBesideTheRunningExecutable) {
    const std::filesystem::path folder = DesktopModule::ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.is_absolute());
    // The name must match the test program's own file name, so renaming that build target means
    // changing this line.
    EXPECT_TRUE(std::filesystem::exists(folder / "engine_tests"));
}

}  // namespace
}  // namespace Engine
