// The colour and alpha routines on objects (UI graphics, sprite renderers,
// materials, renderers, canvas groups), reached through the accessors of
// MotionTargets.h.

#include <utility>

#include "toolkit/motion/BlendStep.h"
#include "toolkit/motion/CoroutineUtils.h"

namespace ZBGameplay {
namespace {

using Engine::Color;
using Engine::Routine;
using FinishedCallback = CoroutineUtils::FinishedCallback;

// At its first step: the easing function, and a step that writes the object's colour
// and then reports it; then the colour blend, nested, to its end.
Routine ObjectColourBody(ColourAccess target, Color start, Color end, float duration, EaseChoice ease,
                         CoroutineUtils::ColourCallback onValueChanged, FinishedCallback finished, bool clamp,
                         bool unscaled) {
    ZBEase::EaseFunction function = ease.Resolve();
    auto write = [target = std::move(target), onValueChanged = std::move(onValueChanged)](const Color& colour) {
        if (!target.alive()) return false;
        target.write(colour);
        if (onValueChanged) onValueChanged(colour);
        return true;
    };
    co_await BlendStep::TimedBlend<Color>(start, end, duration, std::move(function), std::move(write), {},
                                          std::move(finished), clamp, unscaled);
}

Color WithAlpha(Color colour, float alpha) {
    colour.a = alpha;
    return colour;
}

}  // namespace

Routine CoroutineUtils::LerpObjectColour(ColourAccess target, const Color& startColour, const Color& endColour,
                                         float duration, EaseChoice ease, ColourCallback onValueChanged,
                                         FinishedCallback finishedCallback, bool clamp, bool unscaledTime) {
    return ObjectColourBody(std::move(target), startColour, endColour, duration, std::move(ease),
                            std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::LerpObjectAlpha(ColourAccess target, float startAlpha, float endAlpha, float duration,
                                        EaseChoice ease, FloatCallback onValueChanged,
                                        FinishedCallback finishedCallback, bool clamp, bool unscaledTime) {
    // r, g, b are the object's now, not when the routine starts.
    const Color current = target.alive() ? target.read() : Engine::Colors::Clear;
    ColourCallback reportAlpha;
    if (onValueChanged) {
        reportAlpha = [onValueChanged = std::move(onValueChanged)](const Color& colour) { onValueChanged(colour.a); };
    }
    return ObjectColourBody(std::move(target), WithAlpha(current, startAlpha), WithAlpha(current, endAlpha), duration,
                            std::move(ease), std::move(reportAlpha), std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::LerpGroupAlpha(AlphaAccess target, float startAlpha, float endAlpha, float duration,
                                       EaseChoice ease, FloatCallback onValueChanged, FinishedCallback finishedCallback,
                                       bool clamp, bool unscaledTime) {
    // The easing is chosen now and the number blend is the routine itself.
    auto write = [target = std::move(target), onValueChanged = std::move(onValueChanged)](const float& alpha) {
        if (!target.alive()) return false;
        target.write(alpha);
        if (onValueChanged) onValueChanged(alpha);
        return true;
    };
    return BlendStep::TimedBlend<float>(startAlpha, endAlpha, duration, ease.Resolve(), std::move(write), {},
                                        std::move(finishedCallback), clamp, unscaledTime);
}

}  // namespace ZBGameplay
