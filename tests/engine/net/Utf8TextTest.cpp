#include <gtest/gtest.h>

#include "engine/net/Utf8Text.h"

namespace {

constexpr const char* kFffd = "\xEF\xBF\xBD";

TEST(Utf8Text, KeepsWellFormedTextAndReplacesEachBrokenSequenceOnce) {
    const std::string r = kFffd;
    const std::string s = "";  // keeps a hex escape from running into the next letter
    const std::pair<std::string, std::string> cases[] = {
        {"plain {\"json\": 1}", "plain {\"json\": 1}"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"\xEF\xBB\xBFtext", "text"},         // byte-order mark dropped
        {s + "a\xFF" + "b", "a" + r + "b"},   // never a lead byte
        {"a\xC3", "a" + r},                   // cut off at the end
        {s + "\xE2\x82" + "x", r + "x"},      // maximal prefix is one replacement
        {"\xC0\xAF", r + r},                  // overlong form
        {"\xED\xA0\x80", r + r + r},          // UTF-16 surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
        {std::string("nul\0in", 6), std::string("nul\0in", 6)},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Engine::DecodeUtf8Text(bytes), text) << bytes;
    }
}

}  // namespace
