#include "engine/time/Time.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {
namespace {
// Banked time this close to a whole step counts as a whole step, so dt = 0.02 gives
// exactly one fixed step per frame despite rounding.
constexpr double kStepTolerance = 1e-9;
}  // namespace

void Time::SetTimeScale(float scale) {
    assert(scale >= 0.0f && std::isfinite(scale) && "Time::SetTimeScale: the time scale must be finite and >= 0");
    m_timeScale = std::max(scale, 0.0f);
}

void Time::SetFixedDeltaTime(float seconds) {
    assert(seconds > 0.0f && "Time::SetFixedDeltaTime: the fixed step must be positive");
    if (seconds > 0.0f) m_fixedDeltaTime = seconds;
}

void Time::SetMaximumDeltaTime(float seconds) {
    assert(seconds > 0.0f && "Time::SetMaximumDeltaTime: the limit must be positive");
    if (seconds > 0.0f) m_maximumDeltaTime = seconds;
}

void Time::BeginFrame(double unscaledDeltaTime) {
    m_unscaledDeltaTime = unscaledDeltaTime;
    m_deltaTime = std::min(unscaledDeltaTime * m_timeScale, m_maximumDeltaTime);
    m_unscaledTime += m_unscaledDeltaTime;
    m_time += m_deltaTime;
    m_accumulator += m_deltaTime;
    ++m_frameCount;
}

bool Time::BeginFixedStep() {
    if (m_accumulator + kStepTolerance < m_fixedDeltaTime) return false;
    m_accumulator = std::max(0.0, m_accumulator - m_fixedDeltaTime);
    m_fixedTime += m_fixedDeltaTime;
    m_inFixedStep = true;
    return true;
}

}  // namespace Engine
