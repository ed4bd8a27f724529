#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/AnimationCurve.h"

namespace {

using Engine::AnimationCurve;

TEST(AnimationCurve, WithoutKeysReadsZeroAndOneKeyHoldsItsValue) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    const AnimationCurve single({{2.0f, 7.0f, 3.0f, 3.0f}});
    for (float t : {-10.0f, 2.0f, 50.0f}) EXPECT_EQ(single.Evaluate(t), 7.0f) << t;
}

TEST(AnimationCurve, ClampsOutsideItsKeysAndHitsEveryKeyExactly) {
    const AnimationCurve curve({{0.0f, 1.0f, 0.0f, 4.0f}, {1.0f, -2.0f, 1.0f, -3.0f}, {3.0f, 5.0f, 9.0f, 0.0f}});
    EXPECT_EQ(curve.Evaluate(-1.0f), 1.0f);
    EXPECT_EQ(curve.Evaluate(100.0f), 5.0f);
    EXPECT_EQ(curve.Evaluate(0.0f), 1.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), -2.0f);
    EXPECT_EQ(curve.Evaluate(3.0f), 5.0f);
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

TEST(AnimationCurve, HermiteSegmentsScaleTangentsByTheSpan) {
    struct Case {
        AnimationCurve curve;
        float time;
        float expected;
    };
    const std::vector<Case> cases = {
        // Flat tangents: the smooth step 3s^2 - 2s^3.
        {AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}), 0.25f, 0.15625f},
        {AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}), 0.5f, 0.5f},
        // Span 2: an out-tangent of 2 adds h10 * span * 2 = 0.125 * 2 * 2 at the middle.
        {AnimationCurve({{1.0f, 0.0f, 0.0f, 2.0f}, {3.0f, 1.0f, 0.0f, 0.0f}}), 2.0f, 1.0f},
        // Span 2: an in-tangent of 2 takes h11 * span * 2 = -0.125 * 2 * 2 at the middle.
        {AnimationCurve({{1.0f, 0.0f, 0.0f, 0.0f}, {3.0f, 1.0f, 2.0f, 0.0f}}), 2.0f, 0.0f},
        // A straight line stays straight whatever its span.
        {AnimationCurve::Linear(2.0f, 10.0f, 6.0f, 30.0f), 3.0f, 15.0f},
        {AnimationCurve::Linear(2.0f, 10.0f, 6.0f, 30.0f), 5.5f, 27.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-6f) << c.time;
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValueUntilTheNextKey) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve outStep({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 3.0f, 0.0f, 0.0f}});
    const AnimationCurve inStep({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 3.0f, inf, 0.0f}});
    for (const AnimationCurve* curve : {&outStep, &inStep}) {
        EXPECT_EQ(curve->Evaluate(0.99f), 1.0f);
        EXPECT_EQ(curve->Evaluate(1.0f), 3.0f);
    }
}

TEST(AnimationCurve, KeysStaySortedByTime) {
    AnimationCurve curve({{1.0f, 10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}});
    EXPECT_EQ(curve.Keys().front().time, 0.0f);
    EXPECT_EQ(curve.AddKey({0.5f, 20.0f, 0.0f, 0.0f}), 1u);
    EXPECT_EQ(curve.AddKey({2.0f, 30.0f, 0.0f, 0.0f}), 3u);
    ASSERT_EQ(curve.Length(), 4u);
    EXPECT_EQ(curve.Evaluate(0.5f), 20.0f);
    EXPECT_EQ(curve.Evaluate(5.0f), 30.0f);
}

}  // namespace
