/*
 * Checks, frame by frame, when the rotation routines blend, report and finish. A test starts a
 * routine with StartInFrame, which already runs its first step, then ticks on while Record and
 * Finish log the reported angles, the world rotation at that moment and the step of completion.
 * RotateTo and RotateToLocal are expected to add the frame's time before they blend, so their last
 * blend can already reach the target; Rotate is expected to blend first and so begins at ease(0).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "tests/toolkit/motion/MotionFixture.h"
#include "toolkit/ease/ZBEase.h"
#include "toolkit/motion/CoroutineUtils.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using ZBGameplay::CoroutineUtils;
using ZBGameplay::ZBEase;
using Type = ZBEase::Type;

const Vector3 kQuarterTurn{0.0f, 90.0f, 0.0f};

class RotationTest : public MotionTest::MotionFixture {
protected:
    void SetUp() override {
        MotionFixture::SetUp();
        m_transform = &Create("Turner").GetTransform();
    }

    // Steps count from 1, so 0 can stand for "not finished". The limit ends the loop for a routine
    // that never calls back, and the step expectation then fails instead of the test hanging.
    void RunUntilFinished(int limit = 12) {
        while (m_finishedStep == 0 && CurrentStep() < limit) Tick();
    }

    CoroutineUtils::VectorCallback Record() {
        // The rotation is read inside the callback because later steps overwrite it; both vectors
        // therefore grow together, one entry per report.
        return [this](const Vector3& euler) {
            m_eulers.push_back(euler);
            m_written.push_back(m_transform->Rotation());
        };
    }
    CoroutineUtils::FinishedCallback Finish() {
        return [this] { m_finishedStep = CurrentStep(); };
    }

    Engine::Transform* m_transform = nullptr;
    std::vector<Vector3> m_eulers;
    std::vector<Quaternion> m_written;
    int m_finishedStep = 0;
};

struct RotateToTiming {
    const char* name;
    float duration;
    std::size_t steps;  // steps that blend before the end is written
    int finishedStep;
};

// A strict "time < duration": a 0.5 s turn blends four steps and writes the target in
// the fifth; a zero or negative duration writes the target in the first.
const std::vector<RotateToTiming> kTimings = {
    {"HalfSecond", 0.5f, 4, 5},
    {"ZeroDuration", 0.0f, 0, 1},
    {"NegativeDuration", -0.5f, 0, 1},
};

class RotateToTimingTest : public RotationTest, public ::testing::WithParamInterface<RotateToTiming> {};

TEST_P(RotateToTimingTest, WritesTheTargetWhenTheTimeReachesTheDuration) {
    const RotateToTiming& timing = GetParam();
    StartInFrame(
        CoroutineUtils::RotateTo(*m_transform, kQuarterTurn, timing.duration, Type::LINEAR, Record(), Finish()));
    RunUntilFinished();

    EXPECT_EQ(m_finishedStep, timing.finishedStep);
    EXPECT_EQ(m_eulers.size(), timing.steps);
    EXPECT_LT(Engine::Angle(m_transform->Rotation(), Engine::Euler(kQuarterTurn)), 1e-3f);
    // Nothing is reported for zero and negative durations. For 0.5 s the fourth blend runs at t =
    // 4 * 0.125 / 0.5 = 1, so it reports 90 one step before the finish.
    if (!m_eulers.empty()) {
        EXPECT_NEAR(m_eulers.back().y, 90.0f, 1e-3f);
    }
}

// The name becomes part of the test name, so it must be unique in the table and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RotateToTimingTest, ::testing::ValuesIn(kTimings),
                         [](const auto& info) { return std::string(info.param.name); });

struct RotateToEase {
    const char* name;
    Type type;
    bool clamp;
    float expectedProgress;  // of the third step, at t = 1.25: the time itself is never limited
};

// At 1.25 OutBack gives about 1.149, which the clamp cuts to 1. InBounce gives about 0.527, which
// the clamp leaves alone; had the time been limited to 1 first, it would give 1, so this case
// tells the two apart. InCirc takes the root of a negative number there.
const std::vector<RotateToEase> kEases = {
    {"OutBackClampedStopsAtTheTarget", Type::OUT_BACK, true, 1.0f},
    {"OutBackUnclampedTurnsPastIt", Type::OUT_BACK, false, ZBEase::EaseOutBack(1.25f)},
    {"InBounceEasesTheUnlimitedTime", Type::IN_BOUNCE, true, ZBEase::EaseInBounce(1.25f)},
    {"InCircPastItsEndGivesTheTargetNotNaN", Type::IN_CIRC, true, 1.0f},
};

class RotateToEaseTest : public RotationTest, public ::testing::WithParamInterface<RotateToEase> {};

TEST_P(RotateToEaseTest, LimitsOnlyTheBlend) {
    const RotateToEase& ease = GetParam();
    // 0.375 s of frames into a 0.3 s turn: the third step runs at t = 1.25.
    StartInFrame(CoroutineUtils::RotateTo(*m_transform, kQuarterTurn, 0.3f, ease.type, Record(), Finish(), ease.clamp));
    RunUntilFinished();

    // An ASSERT, because m_written[2] below needs three entries.
    ASSERT_EQ(m_written.size(), 3u);
    const Quaternion start = Engine::IdentityRotation();
    const Quaternion expected = Engine::LerpUnclamped(start, Engine::Euler(kQuarterTurn), ease.expectedProgress);
    EXPECT_LT(Engine::Angle(m_written[2], expected), 0.05f)
        << "written " << Engine::EulerAngles(m_written[2]).y << ", expected " << Engine::EulerAngles(expected).y;
    // After three steps 0.375 s is no longer below 0.3 s, so step 4 writes the exact target, even
    // where the blend had turned past it.
    EXPECT_EQ(m_finishedStep, 4);
    EXPECT_LT(Engine::Angle(m_transform->Rotation(), Engine::Euler(kQuarterTurn)), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RotateToEaseTest, ::testing::ValuesIn(kEases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RotationTest, RotateToLocalTurnsTheLocalRotation) {
    Engine::Transform& parent = Create("Parent").GetTransform();
    parent.SetRotation(Engine::Euler(kQuarterTurn));
    // Parent and child turn about the same axis, so their angles add: 90 + 45 = 135 in world
    // space.
    m_transform->SetParent(&parent, false);

    StartInFrame(
        CoroutineUtils::RotateToLocal(*m_transform, {0.0f, 45.0f, 0.0f}, 0.25f, Type::LINEAR, Record(), Finish()));
    RunUntilFinished();

    EXPECT_LT(Engine::Angle(m_transform->LocalRotation(), Engine::Euler(0.0f, 45.0f, 0.0f)), 1e-3f);
    EXPECT_LT(Engine::Angle(m_transform->Rotation(), Engine::Euler(0.0f, 135.0f, 0.0f)), 1e-3f);
    ASSERT_FALSE(m_eulers.empty());
    EXPECT_NEAR(m_eulers.back().y, 45.0f, 1e-3f);  // the local Euler angles are reported
}

// Speed 2 adds 2 * 0.125 = 0.25 of progress per frame, so the reports are 30, 45, 60 and 75
// degrees in steps 1 to 4.
TEST_F(RotationTest, RotateAtSpeedTwoTakesHalfASecond) {
    m_transform->SetRotation(Engine::Euler(0.0f, 30.0f, 0.0f));
    StartInFrame(CoroutineUtils::Rotate(*m_transform, kQuarterTurn, 2.0f, Type::LINEAR, Record(), Finish()));
    ASSERT_EQ(m_eulers.size(), 1u);
    EXPECT_NEAR(m_eulers.front().y, 30.0f, 1e-3f);  // the first step writes ease(0): the start

    Tick(3);
    EXPECT_EQ(m_finishedStep, 0);
    EXPECT_NEAR(m_eulers.back().y, 30.0f + 60.0f * 0.75f, 0.05f);  // spherical: even steps in angle
    Tick();
    EXPECT_EQ(m_finishedStep, 5);  // 4 frames of 1/8 s after the start
    EXPECT_LT(Engine::Angle(m_transform->Rotation(), Engine::Euler(kQuarterTurn)), 1e-3f);
}

}  // namespace
