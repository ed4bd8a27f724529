/*
 * Checks that numbered placeholders take the value at their index, in any order and repeatedly,
 * while an index beyond the two values or an unclosed brace leaves the text as it was written.
 */
#include <gtest/gtest.h>

#include "core/utils/CompositeFormat.h"

namespace {

TEST(CompositeFormat, FillsNumberedPlaceholders) {
    const std::vector<std::string> values{"Ann", "3"};
    const std::pair<const char*, const char*> cases[] = {
        {"{0} has {1} lives", "Ann has 3 lives"},
        {"{1}{1}{0}", "33Ann"},
        {"{{0}} stays", "{0} stays"},
        {"{2} has no value", "{2} has no value"},
        {"{0:N2} ignores its format", "Ann ignores its format"},
        {"unclosed {0", "unclosed {0"},
        {"", ""},
    };
    for (const auto& [format, expected] : cases) EXPECT_EQ(ZBCore::CompositeFormat(format, values), expected) << format;
}

}  // namespace
