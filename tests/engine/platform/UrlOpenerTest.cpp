/*
 * Checks which links UrlOpener accepts and that a refused one leaves an error in the log and no
 * trace in LastOpened. The first test asks IsAllowed directly; the second goes through Open on a
 * world's opener.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/UrlOpener.h"
#include "tests/support/WorldFixture.h"

namespace {

TEST(UrlOpener, OnlyWebAndMailLinksAreAllowed) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"https://example.com/privacy", true},
        {"HTTP://example.com", true},
        {"mailto:help@example.com?subject=Hi%20there", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://example.com/\nrm -rf", false},
        {"--help", false},
        {"", false},
    };
    for (const Case& test : cases) EXPECT_EQ(Engine::UrlOpener::IsAllowed(test.url), test.allowed) << test.url;
}

class UrlOpenerWorldTest : public TestSupport::WorldFixture {};

TEST_F(UrlOpenerWorldTest, ARefusedLinkIsLoggedAndNotHandedOn) {
    Engine::UrlOpener& opener = Engine::UrlOpener::Of(GetWorld());
    Engine::LogCapture log;
    EXPECT_FALSE(opener.Open("file:///home"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "refused"));
    // Checked before the accepted link below, which sets the value.
    EXPECT_TRUE(opener.LastOpened().empty());
    EXPECT_TRUE(opener.Open("https://example.com"));
    EXPECT_EQ(opener.LastOpened(), "https://example.com");
}

}  // namespace
