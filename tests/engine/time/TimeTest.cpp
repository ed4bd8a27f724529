/*
 * Drives a world with chosen frame lengths and checks the game clock, the real clock and the
 * number of fixed updates per frame. A counting component records the fixed updates, and a
 * parameterised test compares its count after every frame with a worked list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/WorldFixture.h"

namespace {

using Engine::Component;

class StepCounter : public Component {
public:
    int fixedSteps = 0;
    float fixedDelta = 0.0f;
    void FixedUpdate() override {
        ++fixedSteps;
        fixedDelta = GetWorld().Time().DeltaTime();
    }
};

class TimeTest : public TestSupport::WorldFixture {};

TEST_F(TimeTest, TimeScaleZeroStopsGameTimeButNotRealTime) {
    Engine::Time& time = GetWorld().Time();
    Step(6, 0.1);
    EXPECT_EQ(time.FrameCount(), 6);
    EXPECT_NEAR(time.CurrentTime(), 0.6f, 1e-5f);
    time.SetTimeScale(0.0f);
    Step(4, 0.1);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(time.CurrentTime(), 0.6f, 1e-5f);
    EXPECT_NEAR(time.UnscaledTime(), 1.0f, 1e-5f);
    EXPECT_NEAR(time.RealtimeSinceStartup(), 1.0f, 1e-5f);
    // Two frames of 0.1 s at half speed add 0.1 s of game time, taking 0.6 to 0.7, while the frame
    // count has also run through the pause: 6 + 4 + 2 = 12.
    time.SetTimeScale(0.5f);
    Step(2, 0.1);
    EXPECT_NEAR(time.CurrentTime(), 0.7f, 1e-5f);
    EXPECT_EQ(time.FrameCount(), 12);
}

struct FixedStepCase {
    double dt;
    int frames;
    std::vector<int> stepsPerFrame;  // fixed steps in each frame, in order
};

// WorldFixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class FixedSteps : public TestSupport::WorldFixture, public ::testing::WithParamInterface<FixedStepCase> {};

TEST_P(FixedSteps, FollowTheAccumulator) {
    const FixedStepCase& c = GetParam();
    StepCounter& counter = Create("Counter").AddComponent<StepCounter>();
    Step(1, 0.0);  // its Start
    std::vector<int> perFrame;
    for (int i = 0; i < c.frames; ++i) {
        const int before = counter.fixedSteps;
        Step(1, c.dt);
        perFrame.push_back(counter.fixedSteps - before);
    }
    EXPECT_EQ(perFrame, c.stepsPerFrame);
    // The case with zero-length frames runs no fixed step, so there is no recorded delta to check.
    if (counter.fixedSteps > 0) {
        EXPECT_FLOAT_EQ(counter.fixedDelta, 0.02f) << "DeltaTime inside FixedUpdate";
    }
}

// Time left over carries into the next frame. Capped at 1/3 s, the first long frame runs 16 steps
// (0.32 s) and leaves about 0.0133 s; the next has about 0.3467 s, enough for 17.
INSTANTIATE_TEST_SUITE_P(Dts, FixedSteps,
                         ::testing::Values(FixedStepCase{0.02, 4, {1, 1, 1, 1}},  // one per frame, no drift
                                           FixedStepCase{
                                               1.0 / 60.0, 6, {0, 1, 1, 1, 1, 1}},  // 60 fps: 5 steps per 6 frames
                                           FixedStepCase{0.05, 4, {2, 3, 2, 3}},    // 20 fps: 2.5 per frame
                                           FixedStepCase{0.01, 4, {0, 1, 0, 1}},    // 100 fps
                                           FixedStepCase{1.0, 2, {16, 17}},         // a long frame is capped at 1/3 s
                                           FixedStepCase{0.0, 3, {0, 0, 0}}));

}  // namespace
