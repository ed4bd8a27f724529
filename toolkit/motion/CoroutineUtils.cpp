/*
 * Builds routines that wait or blend over several frames and report through callbacks; nothing
 * happens until a host runs them. The public functions are plain functions that check their
 * callbacks at once and turn a Transform& into a TransformRef. The type and curve forms pass an
 * EaseChoice to an Eased routine, which resolves it and awaits a worker; the Internal forms take a
 * finished ease function and go to the worker directly. Moves, scales and values end in
 * BlendStep::TimedBlend, while rotations have loops of their own. Each routine keeps its progress
 * in its own frame, so two on one transform overwrite each other.
 */
#include "toolkit/motion/CoroutineUtils.h"

#include <cassert>
#include <utility>

#include "engine/math/Rotation.h"
#include "engine/scene/Ref.h"
#include "toolkit/motion/BlendStep.h"

namespace ZBGameplay {
namespace {

using Engine::Color;
using Engine::Quaternion;
using Engine::Routine;
using Engine::Transform;
using Engine::Vector3;
using TransformRef = Engine::Ref<Transform>;
using FinishedCallback = CoroutineUtils::FinishedCallback;
using VectorCallback = CoroutineUtils::VectorCallback;

// Coroutine bodies take everything by value: a reference parameter would be read
// only when the routine runs, after the caller's value may be gone.

Routine DelayBody(float seconds, bool realtime, FinishedCallback finished) {
    if (realtime) {
        co_await Engine::WaitForSecondsRealtime{seconds};
    } else {
        co_await Engine::WaitForSeconds{seconds};
    }
    // Called without a test for an empty callback, unlike the blends, because a wait has no other
    // effect. The public functions assert that one is given.
    finished();
}

Routine WaitFramesBody(int frames, FinishedCallback finished) {
    // The count is tested before the wait, so 0 or a negative number finishes in the first step
    // with no wait. With 2 frames the counter goes 0, wait, 1, wait, 2, finish.
    for (int counter = 0;; ++counter) {
        if (counter >= frames) {
            finished();
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

Routine WaitForEndOfFrameBody(FinishedCallback finished) {
    co_await Engine::WaitForEndOfFrame{};
    finished();
}

// Names the transform property a blend writes, so that moving and scaling share one blend body and
// differ in a single setter.
enum class TransformChannel { Position, LocalPosition, LocalScale };

// There is no default case: a new channel needs its own case here, or its blend would run to the
// end without writing anything.
void Write(Transform& transform, TransformChannel channel, const Vector3& value) {
    switch (channel) {
        case TransformChannel::Position:
            transform.SetPosition(value);
            break;
        case TransformChannel::LocalPosition:
            transform.SetLocalPosition(value);
            break;
        case TransformChannel::LocalScale:
            transform.SetLocalScale(value);
            break;
    }
}

// Not a coroutine itself: it packs the target into two closures and returns the routine of
// TimedBlend. Take x from 0 to 10 over 1 second with 0.25 second frames and an ease that returns
// its input. The steps write 2.5, 5, 7.5 and 10, and since 1.0 still passes the loop test, a fifth
// step runs at 1.25. With `clamp` that writes 10 again; without it, 12.5, before the end value
// puts x back to 10.
Routine TransformBlend(TransformRef target, TransformChannel channel, Vector3 start, Vector3 end, float duration,
                       ZBEase::EaseFunction ease, VectorCallback onValueChanged, FinishedCallback finished, bool clamp,
                       bool unscaled) {
    // The reference is copied into the closure and not moved, since the end writer below needs it
    // too. It is looked up on every step because the transform can be destroyed between two
    // frames; a raw pointer kept across a frame would dangle.
    auto write = [target, channel, onValueChanged = std::move(onValueChanged)](const Vector3& value) {
        Transform* transform = target.Get();
        if (!transform) return false;
        Write(*transform, channel, value);
        // Reported after the write, so a callback that reads the transform already sees the new
        // value.
        if (onValueChanged) onValueChanged(value);
        return true;
    };
    // Puts the exact end value in place after the last step, whatever the ease returned there. It
    // does not call `onValueChanged`, so the last reported value can differ from the final one:
    // 12.5 against 10 in the unclamped example. Code that needs the final state should use the
    // finished callback.
    auto writeEnd = [target, channel, end] {
        Transform* transform = target.Get();
        if (!transform) return false;
        Write(*transform, channel, end);
        return true;
    };
    return BlendStep::TimedBlend<Vector3>(start, end, duration, std::move(ease), std::move(write), std::move(writeEnd),
                                          std::move(finished), clamp, unscaled);
}

void WriteRotation(Transform& transform, bool isLocal, const Quaternion& rotation) {
    if (isLocal) {
        transform.SetLocalRotation(rotation);
    } else {
        transform.SetRotation(rotation);
    }
}

// Turns from the rotation found at the first step to `targetRot` over `duration`. It has its own
// loop because quaternions are blended by the engine's functions and not by the
// start-plus-difference formula of TimedBlend. If the target is gone at any check, the routine
// ends without calling `finished`.
Routine RotateToBody(bool isLocal, TransformRef target, Vector3 targetRot, float duration, ZBEase::EaseFunction ease,
                     VectorCallback onValueChanged, FinishedCallback finished, bool clamp, bool unscaled) {
    Transform* transform = target.Get();
    if (!transform) co_return;
    // Read in the same space it is later written in; mixing the two would make the object jump at
    // the first step whenever its parent is rotated.
    const Quaternion start = isLocal ? transform->LocalRotation() : transform->Rotation();
    const Quaternion end = Engine::Euler(targetRot);
    float time = 0.0f;
    // Strict test and an unlimited normalised time; only the blend is limited.
    while (time < duration) {
        // With a duration of 1 and frames of 0.25 the steps are at 0.25, 0.5, 0.75 and 1.0; the
        // strict test then ends the loop, one step earlier than TimedBlend would. A zero duration
        // skips the loop, so the division below never sees zero, and the first step goes straight
        // to the end rotation.
        time += BlendStep::FrameTime(unscaled);
        const float progress = BlendStep::Finite(ease(time / duration));
        const Quaternion rotation =
            clamp ? Engine::Lerp(start, end, progress) : Engine::LerpUnclamped(start, end, progress);
        // The pointer from before the wait may no longer be valid, so it is fetched again before
        // each use in a new frame.
        transform = target.Get();
        if (!transform) co_return;
        WriteRotation(*transform, isLocal, rotation);
        // These angles are worked out from the blended quaternion and need not count up towards
        // the numbers in `targetRot`: 370 and 10 degrees about one axis are the same orientation.
        if (onValueChanged) onValueChanged(Engine::EulerAngles(rotation));
        co_await Engine::NextFrame{};
    }
    // Needed after the loop as well, because its last act was to wait a frame, in which the target
    // may have been destroyed.
    transform = target.Get();
    if (!transform) co_return;
    WriteRotation(*transform, isLocal, end);
    if (finished) finished();
}

// Turns at a rate of progress instead of over a set time. Each frame adds frame time times
// `rotationSpeed`, and the turn is complete at 1. With speed 2 and frames of 0.25 the progress is
// 0, 0.5, 1.0, so two blended rotations are written and then the exact end.
Routine RotateBody(TransformRef target, Vector3 targetRot, float rotationSpeed, ZBEase::EaseFunction ease,
                   VectorCallback onValueChanged, FinishedCallback finished, bool unscaled) {
    Transform* transform = target.Get();
    if (!transform) co_return;
    const Quaternion start = transform->Rotation();
    const Quaternion end = Engine::Euler(targetRot);
    // Slerp limits its parameter to [0, 1].
    float progress = 0.0f;
    // The first pass eases a progress of 0, before any time is added, so the start pose is written
    // and reported once. TimedBlend and RotateToBody add the frame time first and begin one frame
    // into the motion.
    while (true) {
        const Quaternion rotation = Engine::Slerp(start, end, BlendStep::Finite(ease(progress)));
        // Uses the pointer checked above the loop on the first pass and the one fetched after the
        // wait on later passes, so no wait lies between a check and its use.
        transform->SetRotation(rotation);
        if (onValueChanged) onValueChanged(Engine::EulerAngles(rotation));
        co_await Engine::NextFrame{};

        transform = target.Get();
        if (!transform) co_return;
        // Added after the wait, so it counts the frame that has just begun and not the one already
        // shown.
        progress += BlendStep::FrameTime(unscaled) * rotationSpeed;
        // Leaves before easing, so for a positive speed the ease function is not given a progress
        // of 1 or more.
        if (progress >= 1.0f) break;
    }
    // The end rotation is written without a report through `onValueChanged`; the last reported
    // angles belong to the step before it.
    transform->SetRotation(end);
    if (finished) finished();
}

// Blends a plain value and leaves it to the callback to use it. There is no target that could
// disappear, so the writer answers true each time and the blend runs until its time is up or its
// routine is stopped. An object used inside the callback must therefore outlive the routine, or
// the callback must check for it.
template <typename Value, typename Callback>
Routine ValueBlend(Value start, Value end, float duration, ZBEase::EaseFunction ease, Callback valueChanged,
                   FinishedCallback finished, bool clamp, bool unscaled) {
    auto write = [valueChanged = std::move(valueChanged)](const Value& value) {
        // Called without a test, which is why the public Lerp functions assert that the callback
        // is set.
        valueChanged(value);
        return true;
    };
    // The empty braces mean no end writer, so no extra call with the exact end follows the last
    // step. With `clamp` and an ease that gives 1 at 1, the last step already reports the end;
    // from 0 to 10 without `clamp`, the last report can be 12.5.
    return BlendStep::TimedBlend<Value>(start, end, duration, std::move(ease), std::move(write), {},
                                        std::move(finished), clamp, unscaled);
}

// The type and curve forms: turn the easing into a function at the first step, then
// run the worker nested to its end.
Routine EasedTransformBlend(TransformRef target, TransformChannel channel, Vector3 start, Vector3 end, float duration,
                            EaseChoice ease, VectorCallback onValueChanged, FinishedCallback finished, bool clamp,
                            bool unscaled) {
    // The parameters live in this routine's frame, so moving them into the worker is allowed even
    // though the caller has long returned. This frame stays alive while it awaits the worker. If
    // the worker stops early because its target is gone, the await simply returns and this routine
    // ends too.
    ZBEase::EaseFunction function = ease.Resolve();
    co_await TransformBlend(std::move(target), channel, start, end, duration, std::move(function),
                            std::move(onValueChanged), std::move(finished), clamp, unscaled);
}

Routine EasedRotateTo(bool isLocal, TransformRef target, Vector3 targetRot, float duration, EaseChoice ease,
                      VectorCallback onValueChanged, FinishedCallback finished, bool clamp, bool unscaled) {
    // The start rotation is read by the nested worker, so a rotation set between the call and the
    // first step is where the turn begins.
    ZBEase::EaseFunction function = ease.Resolve();
    co_await RotateToBody(isLocal, std::move(target), targetRot, duration, std::move(function),
                          std::move(onValueChanged), std::move(finished), clamp, unscaled);
}

Routine EasedRotate(TransformRef target, Vector3 targetRot, float rotationSpeed, EaseChoice ease,
                    VectorCallback onValueChanged, FinishedCallback finished, bool unscaled) {
    // No `clamp` is passed on, as the worker's Slerp limits the blend in any case.
    ZBEase::EaseFunction function = ease.Resolve();
    co_await RotateBody(std::move(target), targetRot, rotationSpeed, std::move(function), std::move(onValueChanged),
                        std::move(finished), unscaled);
}

template <typename Value, typename Callback>
Routine EasedValueBlend(Value start, Value end, float duration, EaseChoice ease, Callback valueChanged,
                        FinishedCallback finished, bool clamp, bool unscaled) {
    // Only Value is named in the call below; the callback's type is deduced, so one template
    // serves numbers, vectors and colours.
    ZBEase::EaseFunction function = ease.Resolve();
    // NOLINTNEXTLINE(bugprone-use-after-move): the routine frame's copy, misread as a second use
    co_await ValueBlend<Value>(start, end, duration, std::move(function), std::move(valueChanged), std::move(finished),
                               clamp, unscaled);
}

// Works on its own copy, so the caller's colour is untouched. Both ends made from one colour share
// red, green and blue; their difference is zero and only alpha changes in the blend.
Color WithAlpha(Color colour, float alpha) {
    colour.a = alpha;
    return colour;
}

}  // namespace

// ---- waiting

Routine CoroutineUtils::Delay(float delayInSeconds, FinishedCallback finishedCallback) {
    // Asserted here and not in the body: this function runs at once, so the failure shows the
    // caller on the stack, while the body would fail later under the routine host.
    assert(finishedCallback && "Delay needs a finishedCallback");
    return DelayBody(delayInSeconds, false, std::move(finishedCallback));
}

Routine CoroutineUtils::DelayRealtime(float delayInSeconds, FinishedCallback finishedCallback) {
    assert(finishedCallback && "DelayRealtime needs a finishedCallback");
    return DelayBody(delayInSeconds, true, std::move(finishedCallback));
}

Routine CoroutineUtils::WaitFrames(int frames, FinishedCallback finishedCallback) {
    // Only the callback is checked; a frame count of zero or less is accepted and finishes without
    // waiting.
    assert(finishedCallback && "WaitFrames needs a finishedCallback");
    return WaitFramesBody(frames, std::move(finishedCallback));
}

Routine CoroutineUtils::WaitForEndOfFrame(FinishedCallback finishedCallback) {
    assert(finishedCallback && "WaitForEndOfFrame needs a finishedCallback");
    return WaitForEndOfFrameBody(std::move(finishedCallback));
}

// ---- transforms

Routine CoroutineUtils::MoveTo(Transform& transform, const Vector3& origin, const Vector3& target, float duration,
                               Type type, VectorCallback onValueChanged, FinishedCallback finishedCallback, bool clamp,
                               bool unscaledTime) {
    // The reference object is made now, while `transform` is known to exist; a plain reference
    // kept by the routine could outlive it. The type becomes an EaseChoice on the way in, so both
    // overloads meet in the same routine.
    return EasedTransformBlend(TransformRef(transform), TransformChannel::Position, origin, target, duration, type,
                               std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::MoveTo(Transform& transform, const Vector3& origin, const Vector3& target, float duration,
                               const Curve* curve, VectorCallback onValueChanged, FinishedCallback finishedCallback,
                               bool clamp, bool unscaledTime) {
    return EasedTransformBlend(TransformRef(transform), TransformChannel::Position, origin, target, duration,
                               EaseChoice(curve), std::move(onValueChanged), std::move(finishedCallback), clamp,
                               unscaledTime);
}

Routine CoroutineUtils::MoveToLocal(Transform& transform, const Vector3& origin, const Vector3& target, float duration,
                                    Type type, VectorCallback onValueChanged, FinishedCallback finishedCallback,
                                    bool clamp, bool unscaledTime) {
    // Differs from MoveTo only in the channel, so timing, limits and callbacks behave alike and a
    // change in TransformBlend affects both.
    return EasedTransformBlend(TransformRef(transform), TransformChannel::LocalPosition, origin, target, duration, type,
                               std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::MoveToLocal(Transform& transform, const Vector3& origin, const Vector3& target, float duration,
                                    const Curve* curve, VectorCallback onValueChanged,
                                    FinishedCallback finishedCallback, bool clamp, bool unscaledTime) {
    return EasedTransformBlend(TransformRef(transform), TransformChannel::LocalPosition, origin, target, duration,
                               EaseChoice(curve), std::move(onValueChanged), std::move(finishedCallback), clamp,
                               unscaledTime);
}

Routine CoroutineUtils::ScaleTo(Transform& transform, const Vector3& startScale, const Vector3& endScale,
                                float duration, Type type, VectorCallback onValueChanged,
                                FinishedCallback finishedCallback, bool clamp, bool unscaledTime) {
    // Scale is written as local scale, so a parent's scale still multiplies the result: ending at
    // 2 under a parent of 3 shows the object at 6.
    return EasedTransformBlend(TransformRef(transform), TransformChannel::LocalScale, startScale, endScale, duration,
                               type, std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::ScaleTo(Transform& transform, const Vector3& startScale, const Vector3& endScale,
                                float duration, const Curve* curve, VectorCallback onValueChanged,
                                FinishedCallback finishedCallback, bool clamp, bool unscaledTime) {
    return EasedTransformBlend(TransformRef(transform), TransformChannel::LocalScale, startScale, endScale, duration,
                               EaseChoice(curve), std::move(onValueChanged), std::move(finishedCallback), clamp,
                               unscaledTime);
}

Routine CoroutineUtils::Rotate(Transform& transform, const Vector3& targetRot, float rotationSpeed, Type type,
                               VectorCallback onValueChanged, FinishedCallback finishedCallback, bool unscaledTime) {
    // The third argument is a rate here and a duration in RotateTo; both are floats, so the
    // compiler does not catch a mix-up.
    return EasedRotate(TransformRef(transform), targetRot, rotationSpeed, type, std::move(onValueChanged),
                       std::move(finishedCallback), unscaledTime);
}

Routine CoroutineUtils::Rotate(Transform& transform, const Vector3& targetRot, float rotationSpeed, const Curve* curve,
                               VectorCallback onValueChanged, FinishedCallback finishedCallback, bool unscaledTime) {
    return EasedRotate(TransformRef(transform), targetRot, rotationSpeed, EaseChoice(curve), std::move(onValueChanged),
                       std::move(finishedCallback), unscaledTime);
}

Routine CoroutineUtils::RotateTo(Transform& transform, const Vector3& targetRot, float duration, Type type,
                                 VectorCallback onValueChanged, FinishedCallback finishedCallback, bool clamp,
                                 bool unscaledTime) {
    // The leading false selects world space for both the reading of the start and the writes.
    return EasedRotateTo(false, TransformRef(transform), targetRot, duration, type, std::move(onValueChanged),
                         std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::RotateTo(Transform& transform, const Vector3& targetRot, float duration, const Curve* curve,
                                 VectorCallback onValueChanged, FinishedCallback finishedCallback, bool clamp,
                                 bool unscaledTime) {
    return EasedRotateTo(false, TransformRef(transform), targetRot, duration, EaseChoice(curve),
                         std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::RotateToLocal(Transform& transform, const Vector3& targetRot, float duration, Type type,
                                      VectorCallback onValueChanged, FinishedCallback finishedCallback, bool clamp,
                                      bool unscaledTime) {
    // The leading true selects local space throughout; apart from that the path is the same as in
    // RotateTo.
    return EasedRotateTo(true, TransformRef(transform), targetRot, duration, type, std::move(onValueChanged),
                         std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::RotateToLocal(Transform& transform, const Vector3& targetRot, float duration,
                                      const Curve* curve, VectorCallback onValueChanged,
                                      FinishedCallback finishedCallback, bool clamp, bool unscaledTime) {
    return EasedRotateTo(true, TransformRef(transform), targetRot, duration, EaseChoice(curve),
                         std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

// ---- values

Routine CoroutineUtils::LerpFloat(float startValue, float endValue, float duration, FloatCallback valueChangedCallback,
                                  FinishedCallback finishedCallback, Type type, bool clamp, bool unscaledTime) {
    assert(valueChangedCallback && "LerpFloat needs a valueChangedCallback");
    // Each report is start plus the difference times the eased progress: from 10 to 20 at progress
    // 0.25 the callback gets 12.5. The first report comes one frame in, so the start value itself
    // is not normally reported.
    return EasedValueBlend<float>(startValue, endValue, duration, type, std::move(valueChangedCallback),
                                  std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::LerpFloat(float startValue, float endValue, float duration, FloatCallback valueChangedCallback,
                                  FinishedCallback finishedCallback, const Curve* curve, bool clamp,
                                  bool unscaledTime) {
    assert(valueChangedCallback && "LerpFloat needs a valueChangedCallback");
    return EasedValueBlend<float>(startValue, endValue, duration, EaseChoice(curve), std::move(valueChangedCallback),
                                  std::move(finishedCallback), clamp, unscaledTime);
}

// The easing comes before the finished callback here, while LerpFloat has them the other way
// round. The same order holds for LerpColour and LerpAlpha.
Routine CoroutineUtils::LerpVector(const Vector3& startValue, const Vector3& endValue, float duration,
                                   VectorCallback valueChangedCallback, Type type, FinishedCallback finishedCallback,
                                   bool clamp, bool unscaledTime) {
    assert(valueChangedCallback && "LerpVector needs a valueChangedCallback");
    return EasedValueBlend<Vector3>(startValue, endValue, duration, type, std::move(valueChangedCallback),
                                    std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::LerpVector(const Vector3& startValue, const Vector3& endValue, float duration,
                                   VectorCallback valueChangedCallback, const Curve* curve,
                                   FinishedCallback finishedCallback, bool clamp, bool unscaledTime) {
    assert(valueChangedCallback && "LerpVector needs a valueChangedCallback");
    return EasedValueBlend<Vector3>(startValue, endValue, duration, EaseChoice(curve), std::move(valueChangedCallback),
                                    std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::LerpColour(const Color& startColour, const Color& endColour, float duration,
                                   ColourCallback valueChangedCallback, Type type, FinishedCallback finishedCallback,
                                   bool clamp, bool unscaledTime) {
    assert(valueChangedCallback && "LerpColour needs a valueChangedCallback");
    // All four channels, alpha included, are blended alike. Without `clamp` a channel can leave
    // its range: from 0 to 1 at progress 1.25 it reports 1.25.
    return EasedValueBlend<Color>(startColour, endColour, duration, type, std::move(valueChangedCallback),
                                  std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::LerpColour(const Color& startColour, const Color& endColour, float duration,
                                   ColourCallback valueChangedCallback, const Curve* curve,
                                   FinishedCallback finishedCallback, bool clamp, bool unscaledTime) {
    assert(valueChangedCallback && "LerpColour needs a valueChangedCallback");
    return EasedValueBlend<Color>(startColour, endColour, duration, EaseChoice(curve), std::move(valueChangedCallback),
                                  std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::LerpAlpha(const Color& color, float startAlpha, float endAlpha, float duration,
                                  ColourCallback valueChangedCallback, Type type, FinishedCallback finishedCallback,
                                  bool clamp, bool unscaledTime) {
    // The alpha held in `color` is replaced at both ends and plays no part. The callback receives
    // the whole colour, ready to assign, and its presence is checked by LerpColour.
    return LerpColour(WithAlpha(color, startAlpha), WithAlpha(color, endAlpha), duration,
                      std::move(valueChangedCallback), type, std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::LerpAlpha(const Color& color, float startAlpha, float endAlpha, float duration,
                                  ColourCallback valueChangedCallback, const Curve* curve,
                                  FinishedCallback finishedCallback, bool clamp, bool unscaledTime) {
    return LerpColour(WithAlpha(color, startAlpha), WithAlpha(color, endAlpha), duration,
                      std::move(valueChangedCallback), curve, std::move(finishedCallback), clamp, unscaledTime);
}

// ---- workers

Routine CoroutineUtils::MoveToInternal(bool isLocal, Transform& transform, const Vector3& origin, const Vector3& target,
                                       float duration, EaseFunction ease, VectorCallback onValueChanged,
                                       FinishedCallback finishedCallback, bool clamp, bool unscaledTime) {
    // Takes an ease function that is ready to call, so no EaseChoice is resolved and no outer
    // routine is needed. The function is called on every step without a test and must not be
    // empty.
    return TransformBlend(
        TransformRef(transform), isLocal ? TransformChannel::LocalPosition : TransformChannel::Position, origin, target,
        duration, std::move(ease), std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::ScaleToInternal(Transform& transform, const Vector3& startScale, const Vector3& endScale,
                                        float duration, EaseFunction ease, VectorCallback onValueChanged,
                                        FinishedCallback finishedCallback, bool clamp, bool unscaledTime) {
    return TransformBlend(TransformRef(transform), TransformChannel::LocalScale, startScale, endScale, duration,
                          std::move(ease), std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::RotateInternal(Transform& transform, const Vector3& targetRot, float rotationSpeed,
                                       EaseFunction ease, VectorCallback onValueChanged,
                                       FinishedCallback finishedCallback, bool unscaledTime) {
    // The start rotation is still read at the first step of the worker, not here, just as in the
    // type and curve forms.
    return RotateBody(TransformRef(transform), targetRot, rotationSpeed, std::move(ease), std::move(onValueChanged),
                      std::move(finishedCallback), unscaledTime);
}

Routine CoroutineUtils::RotateToInternal(bool isLocal, Transform& transform, const Vector3& targetRot, float duration,
                                         EaseFunction ease, VectorCallback onValueChanged,
                                         FinishedCallback finishedCallback, bool clamp, bool unscaledTime) {
    // `isLocal` is passed through unchanged, so this one entry covers what RotateTo and
    // RotateToLocal split into two.
    return RotateToBody(isLocal, TransformRef(transform), targetRot, duration, std::move(ease),
                        std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::LerpFloatInternal(float startValue, float endValue, float duration,
                                          FloatCallback valueChangedCallback, FinishedCallback finishedCallback,
                                          EaseFunction ease, bool clamp, bool unscaledTime) {
    // Repeats the check of LerpFloat because this path reaches ValueBlend without passing through
    // it.
    assert(valueChangedCallback && "LerpFloatInternal needs a valueChangedCallback");
    return ValueBlend<float>(startValue, endValue, duration, std::move(ease), std::move(valueChangedCallback),
                             std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::LerpVectorInternal(const Vector3& startValue, const Vector3& endValue, float duration,
                                           VectorCallback valueChangedCallback, EaseFunction ease,
                                           FinishedCallback finishedCallback, bool clamp, bool unscaledTime) {
    // As in LerpVector, the ease stands before the finished callback, the reverse of
    // LerpFloatInternal.
    assert(valueChangedCallback && "LerpVectorInternal needs a valueChangedCallback");
    return ValueBlend<Vector3>(startValue, endValue, duration, std::move(ease), std::move(valueChangedCallback),
                               std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::LerpColourInternal(const Color& startColour, const Color& endColour, float duration,
                                           ColourCallback valueChangedCallback, EaseFunction ease,
                                           FinishedCallback finishedCallback, bool clamp, bool unscaledTime) {
    assert(valueChangedCallback && "LerpColourInternal needs a valueChangedCallback");
    // The start and end colours are copied into the routine, so the caller may pass temporaries.
    return ValueBlend<Color>(startColour, endColour, duration, std::move(ease), std::move(valueChangedCallback),
                             std::move(finishedCallback), clamp, unscaledTime);
}

}  // namespace ZBGameplay
