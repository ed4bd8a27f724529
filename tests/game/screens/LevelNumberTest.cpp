#include <gtest/gtest.h>

#include <climits>

#include "game/screens/LevelNumber.h"

namespace {

// The level comes from the save and the offset from content: their sum is shown as
// it is, never wrapped.
TEST(LevelNumberTest, TheLabelCountsFromOneWithoutOverflow) {
    struct Case {
        int level;
        std::int32_t offset;
        const char* label;
    };
    const Case cases[] = {
        {0, 0, "Level 1"},
        {4, 0, "Level 5"},
        {0, 10, "Level 11"},
        {INT_MAX, 0, "Level 2147483648"},
        {INT_MAX, INT_MAX, "Level 4294967295"},
        {INT_MIN, 0, "Level -2147483647"},
        {0, INT_MIN, "Level -2147483647"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZBGameplay::LevelNumber::LevelLabel(c.level, c.offset), c.label) << c.level << " + " << c.offset;
    }
}

}  // namespace
