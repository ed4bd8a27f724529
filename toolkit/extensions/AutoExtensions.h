/*
 * Joins the building of a motion routine to the starting of it: the bodies here make a routine
 * with CoroutineUtils and hand it straight to Run. The transform, colour and alpha shorthands come
 * in pairs, one eased by a Type that defaults to linear and one by a curve, and the type of that
 * argument picks the overload. The colour and alpha ones are templates, chosen by what the target
 * offers. No state is kept here, so two motions started on the same property of one object both
 * write to it, and the later write in a frame is the one that stays.
 */
#pragma once
// Shorthands that start a motion routine of CoroutineUtils on the shared routine
// host ZBCore::Utils::CoroutineHelper, so the caller needs no host of its own and
// may be destroyed before the routine ends. Each takes the routine's own arguments
// and answers the running routine's handle (stop it with CoroutineHelper::Stop); while
// the application quits there is no host and the handle is invalid.

#include <utility>

#include "engine/routine/Routine.h"
#include "toolkit/motion/CoroutineUtils.h"

namespace ZBGameplay {

// The deleted constructor leaves this as a scope for static functions. The aliases reuse the
// callback types of CoroutineUtils, so a lambda is converted once, at the call, and then only
// moved along.
class AutoExtensions {
public:
    AutoExtensions() = delete;

    using Handle = Engine::RoutineHandle;
    using Vector3 = Engine::Vector3;
    using Color = Engine::Color;
    using Curve = Engine::AnimationCurve;
    using Type = ZBEase::Type;
    using FinishedCallback = CoroutineUtils::FinishedCallback;
    using FloatCallback = CoroutineUtils::FloatCallback;
    using VectorCallback = CoroutineUtils::VectorCallback;
    using ColourCallback = CoroutineUtils::ColourCallback;

    // Starts `routine` on the shared host.
    static Handle Run(Engine::Routine routine);

    // Transforms: see CoroutineUtils::MoveTo, MoveToLocal, ScaleTo, Rotate, RotateTo, RotateToLocal.
    static Handle AutoMoveTo(Engine::Transform& transform, const Vector3& origin, const Vector3& target, float duration,
                             Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                             FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // The curve has no default, unlike the Type above. A call that stops after `duration` is
    // therefore not ambiguous: it takes the Type form and runs linear.
    static Handle AutoMoveTo(Engine::Transform& transform, const Vector3& origin, const Vector3& target, float duration,
                             const Curve* curve, VectorCallback onValueChanged = {},
                             FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // Both ends are read as local positions, relative to the parent. If the parent moves during
    // the blend, the object goes with it, while AutoMoveTo writes world positions and pulls the
    // object back to its own path.
    static Handle AutoMoveToLocal(Engine::Transform& transform, const Vector3& origin, const Vector3& target,
                                  float duration, Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                                  FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Handle AutoMoveToLocal(Engine::Transform& transform, const Vector3& origin, const Vector3& target,
                                  float duration, const Curve* curve, VectorCallback onValueChanged = {},
                                  FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // The blend starts from `startScale`, not from the scale the object has now, so a different
    // current scale is overwritten at the first step. Pass the current scale as `startScale` to
    // avoid a jump.
    static Handle AutoScaleTo(Engine::Transform& transform, const Vector3& startScale, const Vector3& endScale,
                              float duration, Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                              FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Handle AutoScaleTo(Engine::Transform& transform, const Vector3& startScale, const Vector3& endScale,
                              float duration, const Curve* curve, VectorCallback onValueChanged = {},
                              FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // `rotationSpeed` is progress per second, not degrees per second. At 0.5 the turn takes about
    // two seconds, whether it covers 10 degrees or 170, and at 2 about half a second. It must be
    // above zero for the turn to reach its end. There is no `clamp`, since the spherical blend
    // limits its own parameter.
    static Handle AutoRotate(Engine::Transform& transform, const Vector3& targetRot, float rotationSpeed,
                             Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                             FinishedCallback finishedCallback = {}, bool unscaledTime = false);
    static Handle AutoRotate(Engine::Transform& transform, const Vector3& targetRot, float rotationSpeed,
                             const Curve* curve, VectorCallback onValueChanged = {},
                             FinishedCallback finishedCallback = {}, bool unscaledTime = false);
    // There is no start argument: the turn begins from the world rotation the object has when the
    // routine takes its first step. `targetRot` holds Euler angles, and `duration` is the length
    // of the whole turn, in contrast to the speed of AutoRotate.
    static Handle AutoRotateTo(Engine::Transform& transform, const Vector3& targetRot, float duration,
                               Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                               FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Handle AutoRotateTo(Engine::Transform& transform, const Vector3& targetRot, float duration,
                               const Curve* curve, VectorCallback onValueChanged = {},
                               FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // The start is the local rotation at the first step and `targetRot` is relative to the parent,
    // so an object under a turning parent keeps turning with it during the blend.
    static Handle AutoRotateToLocal(Engine::Transform& transform, const Vector3& targetRot, float duration,
                                    Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                                    FinishedCallback finishedCallback = {}, bool clamp = true,
                                    bool unscaledTime = false);
    static Handle AutoRotateToLocal(Engine::Transform& transform, const Vector3& targetRot, float duration,
                                    const Curve* curve, VectorCallback onValueChanged = {},
                                    FinishedCallback finishedCallback = {}, bool clamp = true,
                                    bool unscaledTime = false);

    // The colour of a UI graphic, a sprite renderer or a material (LerpGraphicColour,
    // LerpSpriteColour and LerpMaterialColour are the same blend).
    template <ColourTarget Target>
    static Handle AutoLerpColourTo(Target& target, const Color& startColour, const Color& endColour, float duration,
                                   Type type = Type::LINEAR, ColourCallback onValueChanged = {},
                                   FinishedCallback finishedCallback = {}, bool clamp = true,
                                   bool unscaledTime = false) {
        // The graphic form serves every ColourTarget, so sprites and materials need no branch
        // here. The callbacks are this function's own copies and are moved on, because the routine
        // needs them long after this call has returned.
        return Run(CoroutineUtils::LerpGraphicColour(target, startColour, endColour, duration, type,
                                                     std::move(onValueChanged), std::move(finishedCallback), clamp,
                                                     unscaledTime));
    }
    // This name is shared with the MaterialOwner templates below, and the parameter lists match,
    // so the concepts alone decide. A type that met both would make the call ambiguous unless one
    // concept subsumes the other; keep them apart when widening either.
    template <ColourTarget Target>
    static Handle AutoLerpColourTo(Target& target, const Color& startColour, const Color& endColour, float duration,
                                   const Curve* curve, ColourCallback onValueChanged = {},
                                   FinishedCallback finishedCallback = {}, bool clamp = true,
                                   bool unscaledTime = false) {
        return Run(CoroutineUtils::LerpGraphicColour(target, startColour, endColour, duration, curve,
                                                     std::move(onValueChanged), std::move(finishedCallback), clamp,
                                                     unscaledTime));
    }
    // The colour of the renderer's own material instance.
    template <MaterialOwner Renderer>
    static Handle AutoLerpColourTo(Renderer& renderer, const Color& startColour, const Color& endColour, float duration,
                                   Type type = Type::LINEAR, ColourCallback onValueChanged = {},
                                   FinishedCallback finishedCallback = {}, bool clamp = true,
                                   bool unscaledTime = false) {
        // A renderer has its own function because the colour belongs to its material and not to
        // the renderer itself, so the blend has to go through the material instance.
        return Run(CoroutineUtils::LerpRendererColour(renderer, startColour, endColour, duration, type,
                                                      std::move(onValueChanged), std::move(finishedCallback), clamp,
                                                      unscaledTime));
    }
    // As with the ColourTarget pair, the curve must be given explicitly; leaving it out selects
    // the Type form above.
    template <MaterialOwner Renderer>
    static Handle AutoLerpColourTo(Renderer& renderer, const Color& startColour, const Color& endColour, float duration,
                                   const Curve* curve, ColourCallback onValueChanged = {},
                                   FinishedCallback finishedCallback = {}, bool clamp = true,
                                   bool unscaledTime = false) {
        return Run(CoroutineUtils::LerpRendererColour(renderer, startColour, endColour, duration, curve,
                                                      std::move(onValueChanged), std::move(finishedCallback), clamp,
                                                      unscaledTime));
    }

    // The alpha of a UI graphic, a material, a renderer's material or a canvas group
    // (see the LerpAlpha forms of CoroutineUtils).
    template <typename Target>
    static Handle AutoLerpAlphaTo(Target& target, float startAlpha, float endAlpha, float duration,
                                  Type type = Type::LINEAR, FloatCallback onValueChanged = {},
                                  FinishedCallback finishedCallback = {}, bool clamp = true,
                                  bool unscaledTime = false) requires requires {
        // This probe is only checked by the compiler and never run, so it creates no routine. It
        // keeps the template out of overload resolution for targets that no LerpAlpha form
        // accepts, and the error then appears at the caller's line and not inside this body. The
        // LerpAlpha form that starts from a plain Color has its callback in fifth place, so it is
        // not the shape asked for here.
        CoroutineUtils::LerpAlpha(target, startAlpha, endAlpha, duration, type);
    }
    {
        // The argument order must stay in step with the probe: the probe covers the first five
        // arguments, while the callbacks and the two flags are checked only when this body is
        // instantiated.
        return Run(CoroutineUtils::LerpAlpha(target, startAlpha, endAlpha, duration, type, std::move(onValueChanged),
                                             std::move(finishedCallback), clamp, unscaledTime));
    }
    // Kept apart from the Type form because the probe has to test the curve overload itself; a
    // target may have one form without the other.
    template <typename Target>
    static Handle AutoLerpAlphaTo(Target& target, float startAlpha, float endAlpha, float duration, const Curve* curve,
                                  FloatCallback onValueChanged = {}, FinishedCallback finishedCallback = {},
                                  bool clamp = true, bool unscaledTime = false) requires requires {
        CoroutineUtils::LerpAlpha(target, startAlpha, endAlpha, duration, curve);
    }
    {
        // Start and end are absolute alphas, so fading from 1 to 0 over 2 seconds on a straight
        // curve passes 0.5 at one second, whatever alpha the target had before.
        return Run(CoroutineUtils::LerpAlpha(target, startAlpha, endAlpha, duration, curve, std::move(onValueChanged),
                                             std::move(finishedCallback), clamp, unscaledTime));
    }

    // A number reported through `valueChangedCallback`, always in game (scaled) time.
    static Handle AutoLerpTo(float startValue, float endValue, float duration, FloatCallback valueChangedCallback,
                             FinishedCallback finishedCallback = {}, Type type = Type::LINEAR, bool clamp = true);
};

}  // namespace ZBGameplay
