#include <gtest/gtest.h>

#include "engine/net/UrlEscape.h"

namespace {

TEST(UrlEscape, PercentEncodesUtf8WithSpaceAsPlus) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"a b", "a+b"},
        {"a+b", "a%2Bb"},
        {"k=v&x", "k%3Dv%26x"},
        {"{\"args\":{}}", "%7B%22args%22%3A%7B%7D%7D"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},
        {"/?#%", "%2F%3F%23%25"},
    };
    for (const auto& [plain, escaped] : cases) {
        EXPECT_EQ(Engine::UrlEscape(plain), escaped) << plain;
        EXPECT_EQ(Engine::UrlUnescape(escaped), plain) << escaped;
    }
}

TEST(UrlEscape, UnescapeHandlesPlusByContextAndRejectsBrokenEscapes) {
    EXPECT_EQ(Engine::UrlUnescape("a+b%20c", true), "a b c");
    EXPECT_EQ(Engine::UrlUnescape("a+b%20c", false), "a+b c");
    EXPECT_EQ(Engine::UrlUnescape("%c3%a9"), "\xC3\xA9") << "lower-case hex digits are read too";
    for (const char* broken : {"%", "%4", "%zz", "abc%2", "%G0"}) {
        EXPECT_FALSE(Engine::UrlUnescape(broken)) << broken;
    }
}

}  // namespace
