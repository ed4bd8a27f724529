#include <gtest/gtest.h>

#include "engine/net/UrlForDisplay.h"

namespace {

TEST(UrlForDisplay, AnAddressIsShownWithoutItsUserInformation) {
    struct Case {
        const char* given;
        const char* shown;
    };
    const Case cases[] = {
        {"https://user:pw@host/", "https://host/"},
        {"https://user:pw@127.0.0.1:8443/api?x=1", "https://127.0.0.1:8443/api?x=1"},
        {"https://token@host", "https://host"},
        {"https://a@b:p@w@host/", "https://host/"},
        {"https://host/path/@name", "https://host/path/@name"},
        {"https://host/?mail=a@b", "https://host/?mail=a@b"},
        {"https://[::1]:8443/", "https://[::1]:8443/"},
        {"mailto:someone@example.com", "mailto:someone@example.com"},
        {"not a url @ all", "not a url @ all"},
        {"://user:pw@host", "://user:pw@host"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Engine::UrlForDisplay(c.given), c.shown) << c.given;
}

TEST(UrlForDisplay, EveryAddressInsideAMessageLosesItsUserInformation) {
    EXPECT_EQ(Engine::RemoveUrlUserInfo("\"https://u:p@a/\" and (http://x:y@b:1) then ftp://c@d"),
              "\"https://a/\" and (http://b:1) then ftp://d");
    EXPECT_EQ(Engine::RemoveUrlUserInfo("no address: user@host"), "no address: user@host");
}

}  // namespace
