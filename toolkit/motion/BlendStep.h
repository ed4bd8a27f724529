#pragma once
// Internal to the motion routines: the frame time a step advances by, the maths of
// one blend step, and the time-stepped blend every value and transform blend runs.

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/routine/Routine.h"
#include "toolkit/ease/ZBEase.h"

namespace ZBGameplay::BlendStep {

// The frame time of the active world: real when `unscaled`, else scaled game time.
float FrameTime(bool unscaled);

// A progress that is not a number (a circular curve eased past its end) counts as
// the end, so no step ever writes NaN.
inline float Finite(float progress) {
    return std::isnan(progress) ? 1.0f : progress;
}

inline float Limited(float value, bool clamp) {
    return clamp ? std::clamp(value, 0.0f, 1.0f) : value;
}

// elapsed / duration, limited when `clamp`; a zero duration is already at its end.
inline float NormalisedTime(float elapsed, float duration, bool clamp) {
    return Limited(duration > 0.0f ? elapsed / duration : 1.0f, clamp);
}

template <typename Value>
Value Blend(const Value& start, const Value& end, float progress) {
    return start + (end - start) * progress;
}

// Writes one step's value and answers false once its target is gone.
template <typename Value>
using StepWriter = std::function<bool(const Value&)>;

// The time-stepped blend: while elapsed <= duration, advance by the frame time and
// write the eased blend, one step per frame; then `writeEnd` (when given; false
// means the target is gone) and `finished`. A gone target ends it without callbacks.
template <typename Value>
Engine::Routine TimedBlend(Value start, Value end, float duration, ZBEase::EaseFunction ease, StepWriter<Value> write,
                           std::function<bool()> writeEnd, std::function<void()> finished, bool clamp, bool unscaled) {
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        elapsed += FrameTime(unscaled);
        const float progress = Limited(Finite(ease(NormalisedTime(elapsed, duration, clamp))), clamp);
        if (!write(Blend(start, end, progress))) co_return;
        co_await Engine::NextFrame{};
    }
    if (writeEnd && !writeEnd()) co_return;
    if (finished) finished();
}

}  // namespace ZBGameplay::BlendStep
