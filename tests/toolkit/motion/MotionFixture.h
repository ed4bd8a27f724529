#pragma once
// A world for motion routine tests: frames of exactly 1/8 s (so elapsed times add up
// without rounding), routines started from inside a frame's Update as game code does,
// and steps counted from that frame (step 1 is the frame the routine started in).

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "tests/support/WorldFixture.h"

namespace MotionTest {

// Starts queued routines in its Update.
class FrameStarter : public Engine::Component {
public:
    void Queue(Engine::Routine routine) { m_pending.push_back(std::move(routine)); }
    void Update() override {
        for (Engine::Routine& routine : m_pending) StartCoroutine(std::move(routine));
        m_pending.clear();
    }

private:
    std::vector<Engine::Routine> m_pending;
};

class MotionFixture : public TestSupport::WorldFixture {
protected:
    static constexpr double kFrame = 0.125;

    void SetUp() override {
        m_starter = &Create("Starter").AddComponent<FrameStarter>();
        Tick();  // the starter's own Start
    }

    void Tick(int frames = 1) { Step(frames, kFrame); }

    // Runs one frame in whose Update `routine` starts (its first step).
    void StartInFrame(Engine::Routine routine) {
        m_starter->Queue(std::move(routine));
        m_startFrame = GetWorld().Time().FrameCount() + 1;
        Tick();
    }

    // The step the routine is in now: 1 during the frame it started.
    int CurrentStep() { return static_cast<int>(GetWorld().Time().FrameCount() - m_startFrame) + 1; }

    void SetTimeScale(float scale) { GetWorld().Time().SetTimeScale(scale); }

private:
    FrameStarter* m_starter = nullptr;
    std::int64_t m_startFrame = 0;
};

}  // namespace MotionTest
