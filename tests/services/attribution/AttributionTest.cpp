/*
 * Covers the path from the attribution key to the SDK connection: the format check, the choice
 * between environment variable and file, and the manager that connects when the key is well formed
 * and tracking is allowed. Each test sets the variable for its own scope and uses a temporary
 * folder, so neither the machine's environment nor an earlier test decides the result.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/Log.h"
#include "services/attribution/AttributionApiKey.h"
#include "services/attribution/AttributionManager.h"
#include "services/attribution/TenjinProvider.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace ZBAttribution::Attribution {
namespace {

// 26 letters and 6 digits make exactly the required 32 characters.
constexpr const char* kGoodKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

TEST(AttributionApiKey, FormatIsThirtyTwoUpperCaseLettersAndDigits) {
    const std::vector<std::pair<std::string, bool>> cases{
        {kGoodKey, true},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", false},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456", false},
        {"abcdefghijklmnopqrstuvwxyz012345", false},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234-", false},
        {"", false},
    };
    // The check returns a description of the problem, so an empty result means the key is good.
    // The bad cases are 31 and 33 characters, lower case, a hyphen and nothing at all.
    for (const auto& [key, good] : cases) EXPECT_EQ(CheckApiKeyFormat(key).empty(), good) << key;
}

TEST(AttributionApiKey, TheEnvironmentComesBeforeTheFileAndTheKeyIsNeverLogged) {
    TestSupport::TempDir dir;
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read. Its line break must not become part of the key.
    std::ofstream(dir / API_KEY_FILE) << "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ\n";
    {
        TestSupport::ScopedEnvironment variable(API_KEY_VARIABLE.data(), kGoodKey);
        EXPECT_EQ(ReadApiKey(dir.Path()).key.value_or(""), kGoodKey);
    }
    // A null value leaves the variable unset, which makes the file the next source.
    TestSupport::ScopedEnvironment none(API_KEY_VARIABLE.data(), nullptr);
    EXPECT_EQ(ReadApiKey(dir.Path()).key.value_or(""), "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ");

    std::ofstream(dir / API_KEY_FILE) << "secret-lower-case-key";
    const ApiKeyResult bad = ReadApiKey(dir.Path());
    EXPECT_FALSE(bad.key);
    EXPECT_NE(bad.problem.find("malformed"), std::string::npos);
    // The problem text may end up in a log, so it must not repeat the rejected key.
    EXPECT_EQ(bad.problem.find("secret-lower-case-key"), std::string::npos);

    std::filesystem::remove(dir / API_KEY_FILE);
    EXPECT_NE(ReadApiKey(dir.Path()).problem.find(std::string(API_KEY_VARIABLE)), std::string::npos);
}

TEST(AttributionManager, ConnectsOnceWithAValidKeyAndTheConsent) {
    TestSupport::ScopedEnvironment variable(API_KEY_VARIABLE.data(), kGoodKey);
    struct Case {
        bool canTrack;
        bool connected;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        // A new folder per case keeps the first case's SDK log from being read in the second.
        TestSupport::TempDir dir;
        Engine::LogCapture log;
        AttributionManager manager(dir.Path(), [c] { return c.canTrack; });
        manager.Initialise();
        auto* provider = dynamic_cast<TenjinProvider*>(manager.Provider());
        ASSERT_NE(provider, nullptr);
        EXPECT_EQ(provider->Connected(), c.connected);
        manager.DoOnApplicationPause(true);
        // Without consent there may be no SDK object, and then nothing to wait for.
        if (provider->Sdk()) provider->Sdk()->WaitUntilWritten();
        std::ifstream in(dir / ZBSdk::TenjinSdk::LOG_FILE);
        std::string line;
        // With no log file the line stays empty, which the next check reads as not connected.
        std::getline(in, line);
        EXPECT_EQ(line.find("\"call\":\"connect\"") != std::string::npos, c.connected) << line;
        EXPECT_EQ(line.find(kGoodKey), std::string::npos);
    }
}

TEST(AttributionManager, AMalformedKeyStartsNothingAndSaysWhy) {
    TestSupport::ScopedEnvironment variable(API_KEY_VARIABLE.data(), "short");
    TestSupport::TempDir dir;
    Engine::LogCapture log;
    AttributionManager manager(dir.Path(), {});
    manager.Initialise();
    EXPECT_FALSE(dynamic_cast<TenjinProvider*>(manager.Provider())->Connected());
    // The warning gives the length of "short", not its text.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "it has 5 characters"));
}

}  // namespace
}  // namespace ZBAttribution::Attribution
