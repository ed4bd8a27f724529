/*
 * Checks that Engine::Random repeats its sequence for a given seed and that its ranges keep to
 * their bounds, with integers excluding the maximum and floats allowed to reach it.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/platform/Random.h"

namespace {

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
    Engine::Random a(42);
    Engine::Random b(42);
    Engine::Random c(43);
    std::vector<int> first, second, third;
    for (int i = 0; i < 32; ++i) {
        first.push_back(a.Range(0, 1000));
        second.push_back(b.Range(0, 1000));
        third.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, third);
    a.SetSeed(42);
    EXPECT_EQ(a.Range(0, 1000), first.front()) << "reseeding restarts the sequence";
}

TEST(Random, RangesKeepTheirBounds) {
    Engine::Random random(7);
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) {
        const int value = random.Range(-2, 2);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 2) << "the integer maximum is exclusive";
        ++seen[value];
        // The bounds are given in reverse on purpose: the result must still lie between -0.5 and
        // 1.5.
        const float f = random.Range(1.5f, -0.5f);
        ASSERT_GE(f, -0.5f);
        ASSERT_LE(f, 1.5f);
        const float unit = random.Value01();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    EXPECT_EQ(seen.size(), 4u);
    // 3000 draws over four values average 750 each, so 600 leaves room for chance while catching a
    // skewed spread.
    for (const auto& [value, count] : seen) EXPECT_GT(count, 600) << value;
    EXPECT_EQ(random.Range(5, 5), 5);
    // An empty or reversed integer range answers its first argument.
    EXPECT_EQ(random.Range(5, 1), 5);
    EXPECT_FLOAT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
