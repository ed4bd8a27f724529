/*
 * Checks how device facts are derived: language and region from POSIX locale names, the identifier
 * from a file, and the fallbacks when a source is missing or blank. The detection tests set the
 * locale variables themselves, so the settings of the machine running them do not decide the
 * result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/platform/Device.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::Device;

TEST(Device, ParsesPosixLocaleNames) {
    struct Case {
        const char* name;
        const char* language;
        const char* region;
    };
    const Case cases[] = {
        {"en_GB.UTF-8", "en", "GB"},
        {"pt_BR", "pt", "BR"},
        {"de_DE@euro", "de", "DE"},
        {"fr", "fr", ""},
        {"C.UTF-8", "", ""},
        {"POSIX", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // Starting from a non-empty value proves that the parser clears both outputs when a name
        // has no language or region, as with C.UTF-8.
        std::string language = "stale", region = "stale";
        Device::ParseLocale(c.name, language, region);
        EXPECT_EQ(language, c.language) << c.name;
        EXPECT_EQ(region, c.region) << c.name;
    }
    EXPECT_EQ(Device(Engine::DeviceFacts{.languageCode = "en", .region = "GB"}).Locale(), "en-GB");
    // Without a region the hyphen is left out too.
    EXPECT_EQ(Device(Engine::DeviceFacts{.languageCode = "fr"}).Locale(), "fr");
}

TEST(Device, DetectsIdentifierLocaleAndMemory) {
    TestSupport::TempDir dir;
    const auto idFile = dir / "machine-id";
    // The spaces and the line break around the identifier must be trimmed away.
    std::ofstream(idFile) << "  3d1219c7c4c5404aaa1f6d2a48adfda4\n";
    const auto blankFile = dir / "blank";
    std::ofstream(blankFile) << " \n";

    const TestSupport::ScopedEnvironment all("LC_ALL", "");
    // Both this and LANG are set to different locales, so the result shows which wins: LC_MESSAGES
    // comes before LANG, as POSIX orders them.
    const TestSupport::ScopedEnvironment messages("LC_MESSAGES", "pt_BR.UTF-8");
    const TestSupport::ScopedEnvironment lang("LANG", "en_GB.UTF-8");

    const Device device = Device::Detect({.machineIdFile = idFile, .packageIdentifier = "com.example.game"});
    EXPECT_EQ(device.UniqueIdentifier(), "3d1219c7c4c5404aaa1f6d2a48adfda4");
    EXPECT_TRUE(device.HasUniqueIdentifier());
    EXPECT_EQ(device.PackageIdentifier(), "com.example.game");
    EXPECT_EQ(device.LanguageCode(), "pt");  // an empty LC_ALL does not count
    EXPECT_EQ(device.Region(), "BR");
    // The amount depends on the machine, so only its sign can be checked.
    EXPECT_GT(device.SystemMemoryMB(), 0);

    // An absent file and one holding only white space must give the same placeholder, and callers
    // can tell it from a real identifier through HasUniqueIdentifier.
    for (const auto& missing : {dir / "absent", blankFile}) {
        const Device none = Device::Detect({.machineIdFile = missing});
        EXPECT_EQ(none.UniqueIdentifier(), "n/a") << missing;
        EXPECT_FALSE(none.HasUniqueIdentifier());
        EXPECT_EQ(none.PackageIdentifier(), "com.ridudaduduroz.lifepath");
    }
}

TEST(Device, AChosenLanguageKeepsTheCountryOfTheLocaleUnlessItNamesOne) {
    const TestSupport::ScopedEnvironment all("LC_ALL", "en_US.UTF-8");
    struct Case {
        const char* chosen;
        const char* language;
        const char* region;
    };
    // With en_US in the environment, de replaces only the language and keeps US, pt_BR replaces
    // both, and an empty choice leaves the environment's locale in force.
    const Case cases[] = {{"de", "de", "US"}, {"pt_BR", "pt", "BR"}, {"", "en", "US"}};
    for (const Case& c : cases) {
        const Device device = Device::Detect({.locale = c.chosen});
        EXPECT_EQ(device.LanguageCode(), c.language) << c.chosen;
        EXPECT_EQ(device.Region(), c.region) << c.chosen;
    }
}

}  // namespace
