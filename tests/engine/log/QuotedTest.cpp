#include <gtest/gtest.h>

#include <string>

#include "engine/log/Quoted.h"

namespace {

TEST(Quoted, EscapesWhatCouldBreakOrForgeALogLine) {
    const std::string s = "";  // keeps a hex escape from running into the next letter
    const std::pair<std::string, std::string> cases[] = {
        {"gdpr_consent", R"("gdpr_consent")"},
        {"", R"("")"},
        {"caf\xC3\xA9", "\"caf\xC3\xA9\""},
        {"a\"b\\c", R"("a\"b\\c")"},
        {"key\n[error] forged: line", R"("key\n[error] forged: line")"},
        {"tab\tcr\r", R"("tab\tcr\r")"},
        {"bell\x07" + s + "del\x7F" + s + "esc\x1B", R"("bell\x07del\x7Fesc\x1B")"},
        {std::string("nul\0", 4), R"("nul\x00")"},
        {"bad\xFF" + s + "cut\xE2\x82",
         "\"bad\xEF\xBF\xBD"
         "cut\xEF\xBF\xBD\""},
    };
    for (const auto& [text, quoted] : cases) {
        EXPECT_EQ(Engine::Quoted(text), quoted) << text;
    }
}

}  // namespace
