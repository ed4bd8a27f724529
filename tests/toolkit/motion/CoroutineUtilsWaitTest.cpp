/*
 * Checks in which step the waiting routines call back, with frames of 1/8 s counted from the one
 * that starts the routine. Each table row supplies a time scale and a factory; WaitTest sets the
 * scale, starts the routine and compares the logged steps. The end-of-frame wait has its own test
 * because it is judged by the frame's phase as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/toolkit/motion/MotionFixture.h"
#include "toolkit/motion/CoroutineUtils.h"

namespace {

using ZBGameplay::CoroutineUtils;
using Callback = CoroutineUtils::FinishedCallback;

struct WaitCase {
    const char* name;
    float timeScale;
    int finishedStep;  // 0: not within ten steps
    // A factory rather than a finished routine, since the callback captures locals of the running
    // test.
    std::function<Engine::Routine(Callback)> make;
};

// Frames are 1/8 s, so half a second is four frames after the starting one.
const std::vector<WaitCase> kWaits = {
    {"WaitFramesZeroCallsBackInItsFirstStep", 1.0f, 1,
     [](Callback done) { return CoroutineUtils::WaitFrames(0, done); }},
    {"WaitFramesTwo", 1.0f, 3, [](Callback done) { return CoroutineUtils::WaitFrames(2, done); }},
    {"DelayHalfASecond", 1.0f, 5, [](Callback done) { return CoroutineUtils::Delay(0.5f, done); }},
    {"DelayWaitsForGameTime", 0.0f, 0, [](Callback done) { return CoroutineUtils::Delay(0.5f, done); }},
    {"DelayRealtimeRunsWhilePaused", 0.0f, 5, [](Callback done) { return CoroutineUtils::DelayRealtime(0.5f, done); }},
    {"DelayHalvedTimeScaleTakesTwice", 0.5f, 9, [](Callback done) { return CoroutineUtils::Delay(0.5f, done); }},
};

class WaitTest : public MotionTest::MotionFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTest, CallsBackInTheExpectedStep) {
    const WaitCase& wait = GetParam();
    // Set before the start so that the first frame is scaled too. At 0.5 a frame adds 1/16 s of
    // game time, so 0.5 s takes eight frames and ends in step 9.
    SetTimeScale(wait.timeScale);
    // A list instead of a single number, so that a second callback fails the comparison.
    std::vector<int> calls;
    StartInFrame(wait.make([&] { calls.push_back(CurrentStep()); }));
    Tick(9);

    if (wait.finishedStep == 0) {
        EXPECT_TRUE(calls.empty());
    } else {
        EXPECT_EQ(calls, std::vector<int>{wait.finishedStep});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitTest, ::testing::ValuesIn(kWaits),
                         [](const auto& info) { return std::string(info.param.name); });

class EndOfFrameTest : public MotionTest::MotionFixture {};

TEST_F(EndOfFrameTest, WaitForEndOfFrameCallsBackAfterTheFramesUpdates) {
    // Idle and 0 differ from the expected values, so a callback that never runs fails the test.
    // The phase must be read inside the callback, as StartInFrame returns only after the frame.
    Engine::FramePhase phase = Engine::FramePhase::Idle;
    int step = 0;
    StartInFrame(CoroutineUtils::WaitForEndOfFrame([&] {
        phase = GetWorld().Phase();
        step = CurrentStep();
    }));
    EXPECT_EQ(step, 1);
    EXPECT_EQ(phase, Engine::FramePhase::EndOfFrame);
}

}  // namespace
