// --region: two letters, kept in upper case; anything else is refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client/Options.h"

namespace {

// Runs the parser as main would: a program name goes in front, since argv[0] is not an option. The
// pointers lead into the strings of args, so args must not change once argv is filled. Both output
// streams are captured and dropped.
std::optional<int> Parse(std::vector<std::string> args, LifepathApp::Options& options) {
    args.insert(args.begin(), "lifepath");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const std::optional<int> exit = LifepathApp::ParseOptions(static_cast<int>(argv.size()), argv.data(), options);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return exit;
}

TEST(OptionsRegion, TwoLettersInUpperCaseOrRefused) {
    LifepathApp::Options options;
    // No value means that the program goes on; a number is the code to exit with.
    EXPECT_EQ(Parse({"--region", "de"}, options), std::nullopt);
    EXPECT_EQ(options.region, "DE");

    for (const char* bad : {"D3", "DEU", "", "d-"}) {
        LifepathApp::Options refused;
        EXPECT_EQ(Parse({"--region", bad}, refused), 2) << bad;
    }

    // Without the flag the region stays unset, which differs from an empty one; an empty text is
    // refused above.
    LifepathApp::Options none;
    EXPECT_EQ(Parse({}, none), std::nullopt);
    EXPECT_FALSE(none.region);
}

}  // namespace
