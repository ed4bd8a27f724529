/*
 * Checks the easing functions against one table that ties an enum value to its stored number, name
 * and function. The first tests walk that table for end points, numbers and the lookup through
 * GetEase; later ones pin the shape of single curves with known values, sampled extremes and
 * inputs outside [0, 1]. The last covers the GetEase overload that takes an editor curve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "toolkit/ease/ZBEase.h"

namespace {

using ZBGameplay::ZBEase;
using Type = ZBEase::Type;

// One row of the table. The number is written out rather than taken from the enum, so reordering
// the enum's values fails a test instead of silently changing what stored data means.
struct Curve {
    Type type;
    std::int32_t number;  // as stored in editor data
    const char* name;
    float (*function)(float);
};

const std::vector<Curve>& AllCurves() {
    static const std::vector<Curve> curves = {
        {Type::LINEAR, 0, "Linear", ZBEase::Linear},
        {Type::IN_SINE, 1, "EaseInSine", ZBEase::EaseInSine},
        {Type::OUT_SINE, 2, "EaseOutSine", ZBEase::EaseOutSine},
        {Type::IN_OUT_SINE, 3, "EaseInOutSine", ZBEase::EaseInOutSine},
        {Type::IN_BACK, 4, "EaseInBack", ZBEase::EaseInBack},
        {Type::OUT_BACK, 5, "EaseOutBack", ZBEase::EaseOutBack},
        {Type::IN_OUT_BACK, 6, "EaseInOutBack", ZBEase::EaseInOutBack},
        {Type::IN_QUAD, 7, "EaseInQuad", ZBEase::EaseInQuad},
        {Type::OUT_QUAD, 8, "EaseOutQuad", ZBEase::EaseOutQuad},
        {Type::IN_OUT_QUAD, 9, "EaseInOutQuad", ZBEase::EaseInOutQuad},
        {Type::IN_CUBIC, 10, "EaseInCubic", ZBEase::EaseInCubic},
        {Type::OUT_CUBIC, 11, "EaseOutCubic", ZBEase::EaseOutCubic},
        {Type::IN_OUT_CUBIC, 12, "EaseInOutCubic", ZBEase::EaseInOutCubic},
        {Type::IN_QUART, 13, "EaseInQuart", ZBEase::EaseInQuart},
        {Type::OUT_QUART, 14, "EaseOutQuart", ZBEase::EaseOutQuart},
        {Type::IN_OUT_QUART, 15, "EaseInOutQuart", ZBEase::EaseInOutQuart},
        {Type::IN_QUINT, 16, "EaseInQuint", ZBEase::EaseInQuint},
        {Type::OUT_QUINT, 17, "EaseOutQuint", ZBEase::EaseOutQuint},
        {Type::IN_OUT_QUINT, 18, "EaseInOutQuint", ZBEase::EaseInOutQuint},
        {Type::IN_EXPO, 19, "EaseInExpo", ZBEase::EaseInExpo},
        {Type::OUT_EXPO, 20, "EaseOutExpo", ZBEase::EaseOutExpo},
        {Type::IN_OUT_EXPO, 21, "EaseInOutExpo", ZBEase::EaseInOutExpo},
        {Type::IN_CIRC, 22, "EaseInCirc", ZBEase::EaseInCirc},
        {Type::OUT_CIRC, 23, "EaseOutCirc", ZBEase::EaseOutCirc},
        {Type::IN_OUT_CIRC, 24, "EaseInOutCirc", ZBEase::EaseInOutCirc},
        {Type::IN_ELASTIC, 25, "EaseInElastic", ZBEase::EaseInElastic},
        {Type::OUT_ELASTIC, 26, "EaseOutElastic", ZBEase::EaseOutElastic},
        {Type::IN_OUT_ELASTIC, 27, "EaseInOutElastic", ZBEase::EaseInOutElastic},
        {Type::IN_BOUNCE, 28, "EaseInBounce", ZBEase::EaseInBounce},
        {Type::OUT_BOUNCE, 29, "EaseOutBounce", ZBEase::EaseOutBounce},
        {Type::IN_OUT_BOUNCE, 30, "EaseInOutBounce", ZBEase::EaseInOutBounce},
    };
    return curves;
}

// Probes where no two curves of the table agree.
constexpr float PROBES[] = {0.13f, 0.37f, 0.61f, 0.89f};

TEST(ZBEase, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const Curve& curve : AllCurves()) {
        EXPECT_NEAR(curve.function(0.0f), 0.0f, 1e-6f) << curve.name;
        EXPECT_NEAR(curve.function(1.0f), 1.0f, 1e-6f) << curve.name;
    }
}

TEST(ZBEase, TypesKeepTheirStoredNumbersAndMapToTheCurveOfTheirName) {
    EXPECT_EQ(static_cast<std::int32_t>(Type::NONE), 31);
    for (const Curve& curve : AllCurves()) {
        EXPECT_EQ(static_cast<std::int32_t>(curve.type), curve.number) << curve.name;
        const ZBEase::EaseFunction ease = ZBEase::GetEase(curve.type);
        ASSERT_TRUE(ease) << curve.name;
        for (float x : PROBES) EXPECT_EQ(ease(x), curve.function(x)) << curve.name << " at " << x;
    }
}

TEST(ZBEase, NoneLinearAndUnknownNumbersGiveLinear) {
    // 0 is LINEAR and 31 is NONE; 32, -1 and 1000 lie outside the known numbers and must still
    // give a callable function.
    for (std::int32_t number : {0, 31, 32, -1, 1000}) {
        const ZBEase::EaseFunction ease = ZBEase::GetEase(static_cast<Type>(number));
        ASSERT_TRUE(ease) << number;
        for (float x : {-0.5f, 0.25f, 0.8f, 1.5f}) EXPECT_EQ(ease(x), x) << number;
    }
}

TEST(ZBEase, InOutCurvesPassThroughTheMiddle) {
    for (float (*function)(float) :
         {ZBEase::EaseInOutSine, ZBEase::EaseInOutBack, ZBEase::EaseInOutQuad, ZBEase::EaseInOutCubic,
          ZBEase::EaseInOutQuart, ZBEase::EaseInOutQuint, ZBEase::EaseInOutExpo, ZBEase::EaseInOutCirc,
          ZBEase::EaseInOutElastic, ZBEase::EaseInOutBounce}) {
        EXPECT_NEAR(function(0.5f), 0.5f, 1e-6f);
    }
}

struct Extreme {
    float x;
    float value;
};

// The lowest and highest value over a fine sweep of [0, 1].
std::pair<Extreme, Extreme> Sweep(float (*function)(float)) {
    // Starts from a real sample rather than from a fixed number, so the extremes reported are
    // values the curve took, even if it stays on one side of 0.
    Extreme low{0.0f, function(0.0f)}, high = low;
    for (int i = 0; i <= 10000; ++i) {
        const float x = static_cast<float>(i) / 10000.0f;
        const float value = function(x);
        if (value < low.value) low = {x, value};
        if (value > high.value) high = {x, value};
    }
    return {low, high};
}

TEST(ZBEase, BackCurvesOvershootByATenth) {
    const auto [inLow, inHigh] = Sweep(ZBEase::EaseInBack);
    EXPECT_NEAR(inLow.value, -0.1f, 1e-4f);
    EXPECT_NEAR(inLow.x, 0.42f, 0.01f);
    EXPECT_NEAR(inHigh.value, 1.0f, 1e-6f);

    const auto [outLow, outHigh] = Sweep(ZBEase::EaseOutBack);
    // The out curve is the in curve turned about the middle: -0.1 at 0.42 becomes 1 + 0.1 = 1.1 at
    // 1 - 0.42 = 0.58.
    EXPECT_NEAR(outHigh.value, 1.1f, 1e-4f);
    EXPECT_NEAR(outHigh.x, 0.58f, 0.01f);
    EXPECT_NEAR(outLow.value, 0.0f, 1e-6f);

    const auto [inOutLow, inOutHigh] = Sweep(ZBEase::EaseInOutBack);
    EXPECT_LT(inOutLow.value, -0.05f);
    EXPECT_LT(inOutLow.x, 0.5f);
    EXPECT_GT(inOutHigh.value, 1.05f);
    EXPECT_GT(inOutHigh.x, 0.5f);
}

TEST(ZBEase, KnownValuesOfElasticAndBounce) {
    // 2^(-10 * 0.1) = 0.5 times sin(30 degrees) = 0.5 gives 0.25 above 1; the in curve mirrors it,
    // 1 - 1.25 = -0.25 at 0.9.
    EXPECT_NEAR(ZBEase::EaseOutElastic(0.1f), 1.25f, 0.001f);
    EXPECT_NEAR(ZBEase::EaseInElastic(0.9f), -0.25f, 0.001f);
    // 0.5 lies in the second arc, centred on 1.5 / 2.75: 7.5625 * (0.5 - 0.545455)^2 + 0.75 =
    // 0.015625 + 0.75.
    EXPECT_FLOAT_EQ(ZBEase::EaseOutBounce(0.5f), 0.765625f);
    // One sample in each of the four bounce arcs, and at the arcs' joins.
    EXPECT_FLOAT_EQ(ZBEase::EaseOutBounce(0.2f), 7.5625f * 0.04f);
    // At a join both neighbouring arcs reach 1, so the result does not depend on which side of the
    // comparison the rounded input falls. 2.25 and 2.625 are the centres of the third and fourth
    // arcs, their lowest points.
    EXPECT_FLOAT_EQ(ZBEase::EaseOutBounce(1.0f / 2.75f), 1.0f);
    EXPECT_FLOAT_EQ(ZBEase::EaseOutBounce(2.0f / 2.75f), 1.0f);
    EXPECT_FLOAT_EQ(ZBEase::EaseOutBounce(2.25f / 2.75f), 0.9375f);
    EXPECT_FLOAT_EQ(ZBEase::EaseOutBounce(2.625f / 2.75f), 0.984375f);
    EXPECT_FLOAT_EQ(ZBEase::EaseInBounce(0.5f), 1.0f - 0.765625f);
}

TEST(ZBEase, DerivedConstantsHaveTheirStoredValues) {
    // Compared exactly, without a tolerance: 2.70158 is 1.70158 + 1 and 2.5949095 is 1.70158 *
    // 1.525, and a calculation that rounds differently fails here.
    EXPECT_EQ(ZBEase::IN_BACK_C3, 2.70158f);
    EXPECT_EQ(ZBEase::OUT_BACK_C3, 2.70158f);
    EXPECT_EQ(ZBEase::IN_OUT_BACK_C2, 2.5949095f);
}

TEST(ZBEase, CurvesDoNotClampTheirInput) {
    EXPECT_EQ(ZBEase::EaseInQuad(2.0f), 4.0f);
    EXPECT_EQ(ZBEase::EaseOutQuad(-1.0f), -3.0f);
    // Outside [0, 1] the circle has no real point: 1 - 1.5^2 = -1.25 under the root. Callers that
    // may overrun the end have to deal with the NaN themselves.
    EXPECT_TRUE(std::isnan(ZBEase::EaseInCirc(1.5f)));
    EXPECT_TRUE(std::isnan(ZBEase::EaseOutCirc(-0.5f)));
}

TEST(ZBEase, EditorCurveIsEvaluatedAndNoCurveIsLinear) {
    const ZBEase::EaseFunction none = ZBEase::GetEase(static_cast<const Engine::AnimationCurve*>(nullptr));
    ASSERT_TRUE(none);
    EXPECT_EQ(none(0.3f), 0.3f);

    ZBEase::EaseFunction ease;
    std::vector<float> expected;
    {
        // Flat ends and a bump: nothing a built-in curve would give.
        const Engine::AnimationCurve curve(
            {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.4f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
        ease = ZBEase::GetEase(&curve);
        // Expected values are taken while the curve still exists; -1 and 2 lie outside its keys,
        // so the behaviour beyond the ends has to match too.
        for (float t : {-1.0f, 0.1f, 0.5f, 0.75f, 2.0f}) expected.push_back(curve.Evaluate(t));
    }
    // The function keeps working after the curve it was made from is gone.
    std::vector<float> actual;
    for (float t : {-1.0f, 0.1f, 0.5f, 0.75f, 2.0f}) actual.push_back(ease(t));
    EXPECT_EQ(actual, expected);
    // Index 2 is t = 0.5, the middle key, so its own value 1.4 has to come out.
    EXPECT_EQ(actual[2], 1.4f);
}

}  // namespace
