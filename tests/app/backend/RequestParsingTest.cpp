/*
 * Feeds request targets, whole URLs and addresses to the backend's parsing helpers and compares
 * the results, refusals included.
 */
#include <gtest/gtest.h>

#include "app/backend/Loopback.h"
#include "app/backend/RequestTarget.h"

namespace BackendTests {
namespace {

TEST(RequestTarget, SplitsAndDecodesPathAndQuery) {
    const auto target =
        RefBackend::ParseRequestTarget("/test/documents/a%27b%2Fc/?x=1+2%2B3&empty=&flag&k%26=v%3D#frag");
    ASSERT_TRUE(target);
    // Splitting comes before decoding, so %2F ends up as a slash inside its segment. The trailing
    // slash adds no empty segment.
    EXPECT_EQ(target->segments, (std::vector<std::string>{"test", "documents", "a'b/c"}));
    // A plus is a space and %2B a plus, a name without "=" has an empty value, and the fragment is
    // dropped.
    const std::vector<std::pair<std::string, std::string>> query = {
        {"x", "1 2+3"}, {"empty", ""}, {"flag", ""}, {"k&", "v="}};
    EXPECT_EQ(target->query, query);
    EXPECT_EQ(target->QueryValue("k&"), "v=");
    EXPECT_FALSE(target->QueryValue("missing"));

    EXPECT_FALSE(RefBackend::ParseRequestTarget("/users/%zz"));
    EXPECT_FALSE(RefBackend::ParseRequestTarget("/users?a=%4"));
    EXPECT_EQ(RefBackend::ParseRequestTarget("//a//b/")->segments, (std::vector<std::string>{"a", "b"}));
}

TEST(RequestTarget, TheSignedUriNamesItsPath) {
    using Segments = std::vector<std::string>;
    EXPECT_EQ(RefBackend::UrlPathSegments("https://127.0.0.1:743/palvern/levels"), (Segments{"palvern", "levels"}));
    EXPECT_EQ(RefBackend::UrlPathSegments("https://host/users/a%20b?q=1#x"), (Segments{"users", "a b"}));
    // A URL without a path gives an empty list, which is not the same as the refusal of a text
    // without a host below.
    EXPECT_EQ(RefBackend::UrlPathSegments("https://host"), Segments{});
    EXPECT_EQ(RefBackend::UrlPathSegments("https://host?users"), Segments{});
    EXPECT_FALSE(RefBackend::UrlPathSegments("/users"));
}

TEST(Loopback, OnlyThisMachinesAddressesCount) {
    // Any 127.x.x.x address counts, also when mapped into IPv6. Names are not looked up, so
    // "localhost" is false.
    const std::pair<const char*, bool> cases[] = {
        {"127.0.0.1", true},  {"127.1.2.3", true},  {"::1", true},  {"::ffff:127.0.0.1", true},
        {"10.0.0.1", false},  {"128.0.0.1", false}, {"::2", false}, {"::ffff:10.0.0.1", false},
        {"localhost", false}, {"", false},
    };
    for (const auto& [address, loopback] : cases) {
        EXPECT_EQ(RefBackend::IsLoopbackAddress(address), loopback) << address;
    }
}

}  // namespace
}  // namespace BackendTests
