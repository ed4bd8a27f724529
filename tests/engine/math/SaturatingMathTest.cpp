#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "engine/math/SaturatingMath.h"

namespace {

using Engine::SaturatingAdd;
using Engine::SaturatingCast;
using Engine::SaturatingSubtract;

TEST(SaturatingMath, StopsAtTheLimitsInsteadOfOverflowing) {
    static_assert(SaturatingAdd(INT_MAX, 1) == INT_MAX);
    static_assert(SaturatingAdd(INT_MIN, -1) == INT_MIN);
    static_assert(SaturatingAdd(INT_MAX, INT_MIN) == -1);
    static_assert(SaturatingAdd(2, 3) == 5);
    static_assert(SaturatingSubtract(INT64_MIN, std::int64_t{1}) == INT64_MIN);
    static_assert(SaturatingSubtract(INT64_MAX, INT64_MIN) == INT64_MAX);
    static_assert(SaturatingSubtract(std::int64_t{0}, INT64_MIN) == INT64_MAX);
    static_assert(SaturatingSubtract(std::int64_t{5}, std::int64_t{7}) == -2);
    static_assert(SaturatingCast<int>(std::int64_t{1} << 40) == INT_MAX);
    static_assert(SaturatingCast<int>(-(std::int64_t{1} << 40)) == INT_MIN);
    static_assert(SaturatingCast<int>(std::int64_t{-12}) == -12);
    static_assert(SaturatingCast<std::int64_t>(INT_MIN) == INT_MIN);
    // And at run time, where the sanitizer build would stop on an overflow.
    volatile int big = INT_MAX;
    EXPECT_EQ(SaturatingAdd(static_cast<int>(big), static_cast<int>(big)), INT_MAX);
    EXPECT_EQ(SaturatingSubtract(-static_cast<int>(big), static_cast<int>(big)), INT_MIN);
}

}  // namespace
