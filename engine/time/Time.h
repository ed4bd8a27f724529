#pragma once
// The frame clock of one world. Game time is stepped by the world's Tick(dt), never
// read from the wall clock, so a headless run with a fixed dt is reproducible.
//
// Per frame: unscaled delta = the Tick's dt; delta = min(dt * timeScale,
// maximumDeltaTime), so a long frame advances game time (and the fixed steps fed
// from it) by at most maximumDeltaTime. Inside a fixed step DeltaTime() answers
// FixedDeltaTime(), so a FixedUpdate can integrate with DeltaTime() as well.

#include <cstdint>

namespace Engine {

class Time {
public:
    static constexpr double kDefaultFixedDeltaTime = 0.02;
    static constexpr double kDefaultMaximumDeltaTime = 1.0 / 3.0;

    Time() = default;

    float DeltaTime() const { return static_cast<float>(m_inFixedStep ? m_fixedDeltaTime : m_deltaTime); }
    float UnscaledDeltaTime() const { return static_cast<float>(m_unscaledDeltaTime); }
    float TimeScale() const { return m_timeScale; }
    // Takes effect from the next frame; negative scales are a programming error.
    void SetTimeScale(float scale);

    // Scaled seconds since the world started (the start of this frame).
    float CurrentTime() const { return static_cast<float>(m_time); }
    double CurrentTimeAsDouble() const { return m_time; }
    float UnscaledTime() const { return static_cast<float>(m_unscaledTime); }
    double UnscaledTimeAsDouble() const { return m_unscaledTime; }
    // Stepped like the unscaled time: the sum of every Tick's dt.
    float RealtimeSinceStartup() const { return static_cast<float>(m_unscaledTime); }

    float FixedDeltaTime() const { return static_cast<float>(m_fixedDeltaTime); }
    void SetFixedDeltaTime(float seconds);
    // Game time of the last fixed step that ran.
    float FixedTime() const { return static_cast<float>(m_fixedTime); }
    float MaximumDeltaTime() const { return static_cast<float>(m_maximumDeltaTime); }
    void SetMaximumDeltaTime(float seconds);
    bool InFixedStep() const { return m_inFixedStep; }

    // Frames begun so far: 0 before the first Tick, 1 during the first.
    std::int64_t FrameCount() const { return m_frameCount; }
    // Fixed steps completed so far.
    std::int64_t FixedStepCount() const { return m_fixedStepCount; }

    // Driven by the world's frame loop.
    void BeginFrame(double unscaledDeltaTime);
    // Starts the next fixed step when enough game time is banked; false when none is due.
    bool BeginFixedStep();
    // Counts the step as done (FixedStepCount); DeltaTime() stays fixed until EndFixedStep.
    void CompleteFixedStep() { ++m_fixedStepCount; }
    void EndFixedStep() { m_inFixedStep = false; }

private:
    double m_deltaTime = 0.0;
    double m_unscaledDeltaTime = 0.0;
    float m_timeScale = 1.0f;
    double m_time = 0.0;
    double m_unscaledTime = 0.0;
    double m_fixedDeltaTime = kDefaultFixedDeltaTime;
    double m_maximumDeltaTime = kDefaultMaximumDeltaTime;
    double m_fixedTime = 0.0;
    double m_accumulator = 0.0;
    bool m_inFixedStep = false;
    std::int64_t m_frameCount = 0;
    std::int64_t m_fixedStepCount = 0;
};

}  // namespace Engine
