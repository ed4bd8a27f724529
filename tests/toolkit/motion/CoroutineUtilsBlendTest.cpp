/*
 * Steps the blend routines of CoroutineUtils frame by frame and checks what they write, when they
 * call back and where they end. StartInFrame() runs the first step, Tick() the later ones, and the
 * callbacks record values and step numbers that are compared afterwards. The float blend and
 * MoveTo go through tables of durations, curves and clamping; the remaining tests cover paused
 * time, NaN, transform channels, editor curves, vectors and colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "tests/toolkit/motion/MotionFixture.h"
#include "toolkit/ease/ZBEase.h"
#include "toolkit/motion/CoroutineUtils.h"

namespace {

using Engine::Vector3;
using ZBGameplay::CoroutineUtils;
using ZBGameplay::ZBEase;
using Type = ZBEase::Type;

class BlendTest : public MotionTest::MotionFixture {
protected:
    // Steps a float blend from 0 to 1 until it calls back (or `limit` steps).
    void RunFloatBlend(float duration, Type type, bool clamp, bool unscaled = false, int limit = 12) {
        // The callbacks capture this, so the fixture has to outlive the routine. Steps count from
        // 1, which leaves 0 free to mean that no callback came; the limit ends the loop for a
        // blend that cannot finish.
        StartInFrame(CoroutineUtils::LerpFloat(
            0.0f, 1.0f, duration, [this](float value) { m_values.push_back(value); },
            [this] { m_finishedStep = CurrentStep(); }, type, clamp, unscaled));
        while (m_finishedStep == 0 && CurrentStep() < limit) Tick();
    }

    std::vector<float> m_values;
    int m_finishedStep = 0;
};

struct FloatBlendCase {
    const char* name;
    float duration;
    Type type;
    bool clamp;
    std::vector<float> times;  // the normalised time of each written step, unlimited
    int finishedStep;
};

// Frames are 1/8 s: a 0.5 s blend writes at t = 0.25, 0.5, 0.75, 1 and, once more,
// at 1.25 (the step that passes the duration), and calls back one frame later.
const std::vector<FloatBlendCase> kFloatBlends = {
    {"HalfSecond", 0.5f, Type::LINEAR, true, {0.25f, 0.5f, 0.75f, 1.0f, 1.25f}, 6},
    {"ZeroDurationWritesTheEndAtOnce", 0.0f, Type::LINEAR, true, {1.0f}, 2},
    {"ZeroDurationUnclampedStillLandsOnTheEnd", 0.0f, Type::LINEAR, false, {1.0f}, 2},
    {"NegativeDurationNeverWrites", -1.0f, Type::LINEAR, true, {}, 1},
    {"OutBackClampedIsFlattened", 0.5f, Type::OUT_BACK, true, {0.25f, 0.5f, 0.75f, 1.0f, 1.25f}, 6},
    {"OutBackUnclampedEndsBeyondTheEnd", 0.5f, Type::OUT_BACK, false, {0.25f, 0.5f, 0.75f, 1.0f, 1.25f}, 6},
};

class FloatBlendTimingTest : public BlendTest, public ::testing::WithParamInterface<FloatBlendCase> {};

TEST_P(FloatBlendTimingTest, WritesEachStepAndCallsBackOneFrameAfterPassingTheDuration) {
    const FloatBlendCase& blend = GetParam();
    RunFloatBlend(blend.duration, blend.type, blend.clamp);

    const ZBEase::EaseFunction ease = ZBEase::GetEase(blend.type);
    ASSERT_EQ(m_values.size(), blend.times.size());
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        // Clamping acts twice: time stops at 1, and the eased value is held to [0, 1]. OUT_BACK at
        // t = 0.5 gives about 1.088, written as 1 when clamped and as 1.088 when not.
        const float t = blend.clamp ? std::min(blend.times[i], 1.0f) : blend.times[i];
        const float expected = blend.clamp ? std::clamp(ease(t), 0.0f, 1.0f) : ease(t);
        EXPECT_NEAR(m_values[i], expected, 1e-5f) << "step " << i + 1;
    }
    EXPECT_EQ(m_finishedStep, blend.finishedStep);
}

// GoogleTest accepts only letters, digits and underscores in these suffixes and wants them unique,
// which binds the name fields of the table.
INSTANTIATE_TEST_SUITE_P(Cases, FloatBlendTimingTest, ::testing::ValuesIn(kFloatBlends),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlendTest, OvershootShowsOnlyWithoutClamp) {
    RunFloatBlend(0.5f, Type::OUT_BACK, true);
    EXPECT_LE(*std::max_element(m_values.begin(), m_values.end()), 1.0f);

    // Both have to be cleared: with m_finishedStep still set, RunFloatBlend() would stop after the
    // first step and m_values[1] would not exist.
    m_values.clear();
    m_finishedStep = 0;
    RunFloatBlend(0.5f, Type::OUT_BACK, false);
    EXPECT_GT(m_values[1], 1.05f);     // t = 0.5 rises past the end
    EXPECT_GT(m_values.back(), 1.1f);  // and so does the last write, at t = 1.25
}

TEST_F(BlendTest, UnscaledTimeRunsWhileTheGameIsPaused) {
    SetTimeScale(0.0f);
    RunFloatBlend(0.5f, Type::LINEAR, true, /*unscaled=*/true);
    EXPECT_EQ(m_finishedStep, 6);
    EXPECT_FLOAT_EQ(m_values.front(), 0.25f);

    m_values.clear();
    m_finishedStep = 0;
    RunFloatBlend(0.5f, Type::LINEAR, true, /*unscaled=*/false);
    // Scaled time stands still, so the blend stays at t = 0 and the step limit ends the loop
    // without a callback.
    EXPECT_EQ(m_finishedStep, 0);
    EXPECT_TRUE(std::all_of(m_values.begin(), m_values.end(), [](float value) { return value == 0.0f; }));
}

TEST_F(BlendTest, ACircularCurvePastItsEndWritesTheEndInsteadOfNaN) {
    // IN_CIRC at t = 1.25 is the square root of a negative number.
    RunFloatBlend(0.5f, Type::IN_CIRC, false);
    // The fifth write is the one at t = 1.25, where 1 - 1.25^2 = -0.5625 lies under the root; the
    // end value 1 is written there.
    ASSERT_EQ(m_values.size(), 5u);
    for (float value : m_values) EXPECT_FALSE(std::isnan(value));
    EXPECT_FLOAT_EQ(m_values.back(), 1.0f);
}

// One row for MoveTo. passesTarget says whether a reported position went beyond the target on the
// way; the final position is the target in either case.
struct MoveCase {
    const char* name;
    float duration;
    Type type;
    bool clamp;
    int finishedStep;
    bool passesTarget;
};

// Unlike the float blend, a move with a negative duration still puts the object on its target. The
// closing write is silent: it is not passed to the step callback, so a zero duration writes twice
// but reports once.
const std::vector<MoveCase> kMoves = {
    {"ZeroDurationWritesTheTargetTwice", 0.0f, Type::LINEAR, true, 2, false},
    {"NegativeDurationWritesTheTargetAndEndsAtOnce", -1.0f, Type::LINEAR, true, 1, false},
    {"OutBackClampedNeverPassesTheTarget", 0.5f, Type::OUT_BACK, true, 6, false},
    {"OutBackUnclampedPassesItAndLandsBackOnIt", 0.5f, Type::OUT_BACK, false, 6, true},
};

class MoveToTest : public MotionTest::MotionFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveToTest, EndsExactlyOnTheTarget) {
    const MoveCase& move = GetParam();
    Engine::Transform& transform = Create("Mover").GetTransform();
    const Vector3 origin{0.0f, 0.0f, 0.0f};
    const Vector3 target{4.0f, 0.0f, 0.0f};
    float furthest = 0.0f;
    std::vector<float> written;
    int finishedStep = 0;
    StartInFrame(CoroutineUtils::MoveTo(
        transform, origin, target, move.duration, move.type,
        [&](const Vector3& position) {
            written.push_back(position.x);
            furthest = std::max(furthest, position.x);
        },
        [&] {
            finishedStep = CurrentStep();
            EXPECT_EQ(transform.Position(), target);  // the end value is written before the callback
        },
        move.clamp));
    while (finishedStep == 0 && CurrentStep() < 12) Tick();

    EXPECT_EQ(finishedStep, move.finishedStep);
    EXPECT_EQ(transform.Position(), target);
    // The small margin keeps rounding from counting as passing. Unclamped OUT_BACK at t = 1.25
    // gives about 1.149, so x reaches about 4.59 before the closing write sets 4.
    EXPECT_EQ(furthest > target.x + 1e-4f, move.passesTarget);
    if (move.duration == 0.0f) {
        EXPECT_EQ(written, std::vector<float>{target.x});
    }
    if (move.duration < 0.0f) {
        EXPECT_TRUE(written.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveToTest, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlendTest, EachTransformBlendWritesItsOwnChannel) {
    Engine::Transform& parent = Create("Parent").GetTransform();
    // The offset separates world from local space: y = 2 written as a local position reads as (10,
    // 2, 0) in the world, while the world blend ends at (0, 2, 0) under the same parent.
    parent.SetPosition({10.0f, 0.0f, 0.0f});
    Engine::Transform& world = Create("World", &parent).GetTransform();
    Engine::Transform& local = Create("Local", &parent).GetTransform();
    Engine::Transform& scaled = Create("Scaled", &parent).GetTransform();
    const Vector3 start{0.0f, 0.0f, 0.0f};
    const Vector3 end{0.0f, 2.0f, 0.0f};

    StartInFrame(CoroutineUtils::MoveTo(world, start, end, 0.25f));
    StartInFrame(CoroutineUtils::MoveToLocal(local, start, end, 0.25f));
    StartInFrame(CoroutineUtils::ScaleTo(scaled, start, end, 0.25f));
    Tick(4);

    EXPECT_EQ(world.Position(), end);
    EXPECT_EQ(local.LocalPosition(), end);
    EXPECT_EQ(local.Position(), (end + Vector3{10.0f, 0.0f, 0.0f}));
    EXPECT_EQ(scaled.LocalScale(), end);
    EXPECT_EQ(scaled.LocalPosition(), start);
}

TEST_F(BlendTest, TheCurveFormEasesByACopyOfTheCurve) {
    // Holds 0.5 for the whole blend.
    Engine::AnimationCurve curve({{0.0f, 0.5f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.0f, 0.0f}});
    Engine::Routine routine = CoroutineUtils::LerpFloat(
        0.0f, 10.0f, 0.25f, [this](float value) { m_values.push_back(value); },
        [this] { m_finishedStep = CurrentStep(); }, &curve);
    // The routine exists but has not started, so this shows that the curve is copied at the call.
    // The copy's 0.5 gives 10 * 0.5 = 5 in each of the three steps.
    curve = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);  // changed after the call
    StartInFrame(std::move(routine));
    Tick(4);

    EXPECT_EQ(m_values, (std::vector<float>{5.0f, 5.0f, 5.0f}));
    EXPECT_EQ(m_finishedStep, 4);

    m_values.clear();
    StartInFrame(CoroutineUtils::LerpFloat(
        0.0f, 10.0f, 0.25f, [this](float value) { m_values.push_back(value); }, {},
        static_cast<const Engine::AnimationCurve*>(nullptr)));
    EXPECT_EQ(m_values, (std::vector<float>{5.0f}));  // no curve: linear
}

TEST_F(BlendTest, VectorAndColourBlendEveryComponent) {
    std::vector<Vector3> vectors;
    std::vector<Engine::Color> colours;
    StartInFrame(CoroutineUtils::LerpVector({0.0f, 2.0f, -4.0f}, {4.0f, 2.0f, 4.0f}, 0.25f,
                                            [&](const Vector3& value) { vectors.push_back(value); }));
    StartInFrame(CoroutineUtils::LerpColour({1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.5f, 1.0f}, 0.125f,
                                            [&](const Engine::Color& value) { colours.push_back(value); }));
    ASSERT_FALSE(vectors.empty());
    // One 1/8 s step of a 1/4 s blend is halfway: (0 + 4) / 2 = 2, 2 stays, (-4 + 4) / 2 = 0.
    EXPECT_EQ(vectors.front(), (Vector3{2.0f, 2.0f, 0.0f}));
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.back(), (Engine::Color{0.0f, 1.0f, 0.5f, 1.0f}));

    std::vector<Engine::Color> faded;
    StartInFrame(CoroutineUtils::LerpAlpha({0.2f, 0.4f, 0.6f, 0.9f}, 1.0f, 0.0f, 0.25f,
                                           [&](const Engine::Color& value) { faded.push_back(value); }));
    ASSERT_EQ(faded.size(), 1u);
    // The alpha 0.9 of the given colour is ignored: halfway from 1 to 0 is 0.5, with r, g and b
    // unchanged.
    EXPECT_EQ(faded.front(), (Engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
}

}  // namespace
