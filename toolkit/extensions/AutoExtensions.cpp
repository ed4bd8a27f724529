/*
 * Starts motion routines on a shared host, so a caller needs no component of its own to run them.
 * Each Auto method builds the matching CoroutineUtils routine, moves the callbacks into it and
 * passes it to Run, which returns the host's handle. No motion state is kept here: timing,
 * blending and callbacks belong to the routine. Most motions come as a pair, one taking an ease
 * type and one a curve, and the two must stay alike in argument order and forwarded flags.
 */
#include "toolkit/extensions/AutoExtensions.h"

#include "core/routines/CoroutineHelper.h"

namespace ZBGameplay {

using Engine::Transform;

// Takes the routine by value and moves it on, so the host receives it whole. The instance is
// looked up on every call instead of being cached, so a host that appears or goes away between
// calls is noticed.
AutoExtensions::Handle AutoExtensions::Run(Engine::Routine routine) {
    ZBCore::Utils::CoroutineHelper* host = ZBCore::Utils::CoroutineHelper::Instance();
    // With no host the routine is destroyed when this returns and the caller gets a default
    // Handle. The motion then does not run, so code that waits for its finished callback should be
    // ready for that.
    return host ? host->Run(std::move(routine)) : Handle{};
}

// The start is given explicitly instead of being taken from the transform, unlike the rotation
// methods, which have only a target. The transform is passed on by reference and nothing here
// keeps it alive.
AutoExtensions::Handle AutoExtensions::AutoMoveTo(Transform& transform, const Vector3& origin, const Vector3& target,
                                                  float duration, Type type, VectorCallback onValueChanged,
                                                  FinishedCallback finishedCallback, bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::MoveTo(transform, origin, target, duration, type, std::move(onValueChanged),
                                      std::move(finishedCallback), clamp, unscaledTime));
}

// Type is a scoped enum, so no number converts to it: a literal 0 or nullptr in this position
// selects the curve version. The pointer is forwarded as it is, and no copy of the curve is made
// here.
AutoExtensions::Handle AutoExtensions::AutoMoveTo(Transform& transform, const Vector3& origin, const Vector3& target,
                                                  float duration, const Curve* curve, VectorCallback onValueChanged,
                                                  FinishedCallback finishedCallback, bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::MoveTo(transform, origin, target, duration, curve, std::move(onValueChanged),
                                      std::move(finishedCallback), clamp, unscaledTime));
}

// Origin and target go to the local variant unconverted, so the caller must give both in the space
// of the transform's parent.
AutoExtensions::Handle AutoExtensions::AutoMoveToLocal(Transform& transform, const Vector3& origin,
                                                       const Vector3& target, float duration, Type type,
                                                       VectorCallback onValueChanged, FinishedCallback finishedCallback,
                                                       bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::MoveToLocal(transform, origin, target, duration, type, std::move(onValueChanged),
                                           std::move(finishedCallback), clamp, unscaledTime));
}

// Differs from the version above only in the source of the easing, so a change to the forwarded
// arguments belongs in both.
AutoExtensions::Handle AutoExtensions::AutoMoveToLocal(Transform& transform, const Vector3& origin,
                                                       const Vector3& target, float duration, const Curve* curve,
                                                       VectorCallback onValueChanged, FinishedCallback finishedCallback,
                                                       bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::MoveToLocal(transform, origin, target, duration, curve, std::move(onValueChanged),
                                           std::move(finishedCallback), clamp, unscaledTime));
}

// Clamp and unscaledTime are adjacent bools, so swapping them compiles without complaint; keep the
// order used by CoroutineUtils::ScaleTo.
AutoExtensions::Handle AutoExtensions::AutoScaleTo(Transform& transform, const Vector3& startScale,
                                                   const Vector3& endScale, float duration, Type type,
                                                   VectorCallback onValueChanged, FinishedCallback finishedCallback,
                                                   bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::ScaleTo(transform, startScale, endScale, duration, type, std::move(onValueChanged),
                                       std::move(finishedCallback), clamp, unscaledTime));
}

// The callbacks arrive by value and are moved once into the routine. They must not be read here
// after the call is built.
AutoExtensions::Handle AutoExtensions::AutoScaleTo(Transform& transform, const Vector3& startScale,
                                                   const Vector3& endScale, float duration, const Curve* curve,
                                                   VectorCallback onValueChanged, FinishedCallback finishedCallback,
                                                   bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::ScaleTo(transform, startScale, endScale, duration, curve, std::move(onValueChanged),
                                       std::move(finishedCallback), clamp, unscaledTime));
}

// The third number is a speed, not a duration: at 2 the turn takes half a second, at 0.5 it would
// take two. There is no clamp parameter, so the bool after the callbacks is unscaledTime, where
// the other motions have clamp.
AutoExtensions::Handle AutoExtensions::AutoRotate(Transform& transform, const Vector3& targetRot, float rotationSpeed,
                                                  Type type, VectorCallback onValueChanged,
                                                  FinishedCallback finishedCallback, bool unscaledTime) {
    return Run(CoroutineUtils::Rotate(transform, targetRot, rotationSpeed, type, std::move(onValueChanged),
                                      std::move(finishedCallback), unscaledTime));
}

// Takes the same speed as the ease version, so a curve is run through in 1 / rotationSpeed
// seconds.
AutoExtensions::Handle AutoExtensions::AutoRotate(Transform& transform, const Vector3& targetRot, float rotationSpeed,
                                                  const Curve* curve, VectorCallback onValueChanged,
                                                  FinishedCallback finishedCallback, bool unscaledTime) {
    return Run(CoroutineUtils::Rotate(transform, targetRot, rotationSpeed, curve, std::move(onValueChanged),
                                      std::move(finishedCallback), unscaledTime));
}

// A duration of zero or less writes the target in the first step and finishes without a value
// report. With clamp on, progress is limited after easing, so OUT_BACK loses its overshoot: about
// 1.064 at t = 0.75 becomes 1.
AutoExtensions::Handle AutoExtensions::AutoRotateTo(Transform& transform, const Vector3& targetRot, float duration,
                                                    Type type, VectorCallback onValueChanged,
                                                    FinishedCallback finishedCallback, bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::RotateTo(transform, targetRot, duration, type, std::move(onValueChanged),
                                        std::move(finishedCallback), clamp, unscaledTime));
}

// A curve that rises above 1 or dips below 0 needs clamp off for that part to show.
AutoExtensions::Handle AutoExtensions::AutoRotateTo(Transform& transform, const Vector3& targetRot, float duration,
                                                    const Curve* curve, VectorCallback onValueChanged,
                                                    FinishedCallback finishedCallback, bool clamp, bool unscaledTime) {
    return Run(CoroutineUtils::RotateTo(transform, targetRot, duration, curve, std::move(onValueChanged),
                                        std::move(finishedCallback), clamp, unscaledTime));
}

// The target is relative to the parent: 45 degrees under a parent turned by 90 about the same axis
// ends at 135 in world space. The value callback receives the local angles.
AutoExtensions::Handle AutoExtensions::AutoRotateToLocal(Transform& transform, const Vector3& targetRot, float duration,
                                                         Type type, VectorCallback onValueChanged,
                                                         FinishedCallback finishedCallback, bool clamp,
                                                         bool unscaledTime) {
    return Run(CoroutineUtils::RotateToLocal(transform, targetRot, duration, type, std::move(onValueChanged),
                                             std::move(finishedCallback), clamp, unscaledTime));
}

// As with the other pairs, the easing argument alone decides which overload runs; target and
// duration mean the same in both.
AutoExtensions::Handle AutoExtensions::AutoRotateToLocal(Transform& transform, const Vector3& targetRot, float duration,
                                                         const Curve* curve, VectorCallback onValueChanged,
                                                         FinishedCallback finishedCallback, bool clamp,
                                                         bool unscaledTime) {
    return Run(CoroutineUtils::RotateToLocal(transform, targetRot, duration, curve, std::move(onValueChanged),
                                             std::move(finishedCallback), clamp, unscaledTime));
}

// Drives a plain number with no transform, so the value callback is the only way the result gets
// out. The callbacks come before the type here, unlike in the methods above.
AutoExtensions::Handle AutoExtensions::AutoLerpTo(float startValue, float endValue, float duration,
                                                  FloatCallback valueChangedCallback, FinishedCallback finishedCallback,
                                                  Type type, bool clamp) {
    // The final argument is fixed at false because this method offers no unscaledTime choice,
    // which the other motions forward in last place.
    return Run(CoroutineUtils::LerpFloat(startValue, endValue, duration, std::move(valueChangedCallback),
                                         std::move(finishedCallback), type, clamp, false));
}

}  // namespace ZBGameplay
