#pragma once
// Frame routines for delays and timed, eased blends of positions, scales, rotations,
// numbers, vectors, colours and transparency. Every operation builds a routine that
// has not started; start it on a host (StartCoroutine, or the shared
// ZBCore::Utils::CoroutineHelper) and stop it there. A started routine does its first
// step at once and then one step per frame.
//
// Timing of the blends (MoveTo, MoveToLocal, ScaleTo, LerpFloat, LerpVector,
// LerpColour and the colour and alpha forms built on them): each step while the
// elapsed time is at most `duration` first adds the frame time, then writes the
// blend at ease(elapsed / duration), so the first value is already one frame in and
// the step that passes `duration` still writes; the routine ends one frame later
// (transform blends write the end value exactly), calling `finishedCallback`.
// `clamp` limits the normalised time and the blend to [0, 1]; without it,
// overshooting curves pass the end values. `unscaledTime` steps by real frame time.
// A duration of 0 writes the end value at once; a negative one ends at once.
//
// Every blend exists with an ease type or with an editor curve (copied when the
// routine is built; none means linear). A routine whose target (a transform, a UI
// graphic, a renderer, a canvas group) is destroyed ends quietly at its next step,
// without calling back. Required callbacks are asserted: `valueChangedCallback` of
// LerpFloat, LerpVector, LerpColour and the colour form of LerpAlpha, and
// `finishedCallback` of the four waiting routines.

#include <functional>
#include <utility>

#include "engine/math/AnimationCurve.h"
#include "engine/math/MathTypes.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Transform.h"
#include "toolkit/ease/ZBEase.h"
#include "toolkit/motion/EaseChoice.h"
#include "toolkit/motion/MotionTargets.h"

namespace ZBGameplay {

class CoroutineUtils {
public:
    CoroutineUtils() = delete;

    using Routine = Engine::Routine;
    using Vector3 = Engine::Vector3;
    using Color = Engine::Color;
    using Curve = Engine::AnimationCurve;
    using Type = ZBEase::Type;
    using EaseFunction = ZBEase::EaseFunction;
    using FinishedCallback = std::function<void()>;
    using FloatCallback = std::function<void(float)>;
    using VectorCallback = std::function<void(const Vector3&)>;
    using ColourCallback = std::function<void(const Color&)>;

    // ---- waiting
    // Waits `delayInSeconds` of game time (at least one frame), then calls back.
    static Routine Delay(float delayInSeconds, FinishedCallback finishedCallback);
    // The same in real time: runs while the game's time scale is 0.
    static Routine DelayRealtime(float delayInSeconds, FinishedCallback finishedCallback);
    // Calls back `frames` frames after it starts (0: in its first step).
    static Routine WaitFrames(int frames, FinishedCallback finishedCallback);
    // Calls back at the end of the current frame.
    static Routine WaitForEndOfFrame(FinishedCallback finishedCallback);

    // ---- transforms
    // World position from `origin` to `target`.
    static Routine MoveTo(Engine::Transform& transform, const Vector3& origin, const Vector3& target, float duration,
                          Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                          FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Routine MoveTo(Engine::Transform& transform, const Vector3& origin, const Vector3& target, float duration,
                          const Curve* curve, VectorCallback onValueChanged = {},
                          FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // Local position from `origin` to `target`.
    static Routine MoveToLocal(Engine::Transform& transform, const Vector3& origin, const Vector3& target,
                               float duration, Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                               FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Routine MoveToLocal(Engine::Transform& transform, const Vector3& origin, const Vector3& target,
                               float duration, const Curve* curve, VectorCallback onValueChanged = {},
                               FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // Local scale from `startScale` to `endScale`.
    static Routine ScaleTo(Engine::Transform& transform, const Vector3& startScale, const Vector3& endScale,
                           float duration, Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                           FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Routine ScaleTo(Engine::Transform& transform, const Vector3& startScale, const Vector3& endScale,
                           float duration, const Curve* curve, VectorCallback onValueChanged = {},
                           FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // World rotation from the current one to Euler angles `targetRot` (degrees) by a
    // spherical blend whose progress grows by frame time x `rotationSpeed`, so it
    // takes 1 / rotationSpeed seconds. Reports Euler angles.
    static Routine Rotate(Engine::Transform& transform, const Vector3& targetRot, float rotationSpeed,
                          Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                          FinishedCallback finishedCallback = {}, bool unscaledTime = false);
    static Routine Rotate(Engine::Transform& transform, const Vector3& targetRot, float rotationSpeed,
                          const Curve* curve, VectorCallback onValueChanged = {},
                          FinishedCallback finishedCallback = {}, bool unscaledTime = false);
    // World rotation from the current one to `targetRot` over `duration` by a
    // normalised linear blend. The normalised time is never limited; `clamp` limits
    // the blend. Steps while the time is below `duration`, then writes the target.
    static Routine RotateTo(Engine::Transform& transform, const Vector3& targetRot, float duration,
                            Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                            FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Routine RotateTo(Engine::Transform& transform, const Vector3& targetRot, float duration, const Curve* curve,
                            VectorCallback onValueChanged = {}, FinishedCallback finishedCallback = {},
                            bool clamp = true, bool unscaledTime = false);
    // The same on the local rotation.
    static Routine RotateToLocal(Engine::Transform& transform, const Vector3& targetRot, float duration,
                                 Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                                 FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Routine RotateToLocal(Engine::Transform& transform, const Vector3& targetRot, float duration,
                                 const Curve* curve, VectorCallback onValueChanged = {},
                                 FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);

    // ---- values (reported through the required callback; no final write)
    static Routine LerpFloat(float startValue, float endValue, float duration, FloatCallback valueChangedCallback,
                             FinishedCallback finishedCallback = {}, Type type = Type::LINEAR, bool clamp = true,
                             bool unscaledTime = false);
    static Routine LerpFloat(float startValue, float endValue, float duration, FloatCallback valueChangedCallback,
                             FinishedCallback finishedCallback, const Curve* curve, bool clamp = true,
                             bool unscaledTime = false);
    static Routine LerpVector(const Vector3& startValue, const Vector3& endValue, float duration,
                              VectorCallback valueChangedCallback, Type type = Type::LINEAR,
                              FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Routine LerpVector(const Vector3& startValue, const Vector3& endValue, float duration,
                              VectorCallback valueChangedCallback, const Curve* curve,
                              FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // All four channels blended.
    static Routine LerpColour(const Color& startColour, const Color& endColour, float duration,
                              ColourCallback valueChangedCallback, Type type = Type::LINEAR,
                              FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Routine LerpColour(const Color& startColour, const Color& endColour, float duration,
                              ColourCallback valueChangedCallback, const Curve* curve,
                              FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // `color` with its alpha blended from `startAlpha` to `endAlpha`.
    static Routine LerpAlpha(const Color& color, float startAlpha, float endAlpha, float duration,
                             ColourCallback valueChangedCallback, Type type = Type::LINEAR,
                             FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Routine LerpAlpha(const Color& color, float startAlpha, float endAlpha, float duration,
                             ColourCallback valueChangedCallback, const Curve* curve,
                             FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);

    // ---- colours of objects: each step writes the object's colour, then reports it
    // A UI graphic's colour.
    template <ColourTarget Graphic>
    static Routine LerpGraphicColour(Graphic& graphic, const Color& startColour, const Color& endColour, float duration,
                                     Type type = Type::LINEAR, ColourCallback onValueChanged = {},
                                     FinishedCallback finishedCallback = {}, bool clamp = true,
                                     bool unscaledTime = false) {
        return LerpObjectColour(MotionTargets::ColourOf(graphic), startColour, endColour, duration, type,
                                std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
    }
    template <ColourTarget Graphic>
    static Routine LerpGraphicColour(Graphic& graphic, const Color& startColour, const Color& endColour, float duration,
                                     const Curve* curve, ColourCallback onValueChanged = {},
                                     FinishedCallback finishedCallback = {}, bool clamp = true,
                                     bool unscaledTime = false) {
        return LerpObjectColour(MotionTargets::ColourOf(graphic), startColour, endColour, duration, EaseChoice(curve),
                                std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
    }
    // A sprite renderer's colour.
    template <ColourTarget Sprite>
    static Routine LerpSpriteColour(Sprite& sprite, const Color& startColour, const Color& endColour, float duration,
                                    Type type = Type::LINEAR, ColourCallback onValueChanged = {},
                                    FinishedCallback finishedCallback = {}, bool clamp = true,
                                    bool unscaledTime = false) {
        return LerpObjectColour(MotionTargets::ColourOf(sprite), startColour, endColour, duration, type,
                                std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
    }
    template <ColourTarget Sprite>
    static Routine LerpSpriteColour(Sprite& sprite, const Color& startColour, const Color& endColour, float duration,
                                    const Curve* curve, ColourCallback onValueChanged = {},
                                    FinishedCallback finishedCallback = {}, bool clamp = true,
                                    bool unscaledTime = false) {
        return LerpObjectColour(MotionTargets::ColourOf(sprite), startColour, endColour, duration, EaseChoice(curve),
                                std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
    }
    // A material's main colour.
    template <ColourTarget Material>
    static Routine LerpMaterialColour(Material& material, const Color& startColour, const Color& endColour,
                                      float duration, Type type = Type::LINEAR, ColourCallback onValueChanged = {},
                                      FinishedCallback finishedCallback = {}, bool clamp = true,
                                      bool unscaledTime = false) {
        return LerpObjectColour(MotionTargets::ColourOf(material), startColour, endColour, duration, type,
                                std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
    }
    template <ColourTarget Material>
    static Routine LerpMaterialColour(Material& material, const Color& startColour, const Color& endColour,
                                      float duration, const Curve* curve, ColourCallback onValueChanged = {},
                                      FinishedCallback finishedCallback = {}, bool clamp = true,
                                      bool unscaledTime = false) {
        return LerpObjectColour(MotionTargets::ColourOf(material), startColour, endColour, duration, EaseChoice(curve),
                                std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
    }
    // The main colour of the renderer's own material instance, taken now.
    template <MaterialOwner Renderer>
    static Routine LerpRendererColour(Renderer& renderer, const Color& startColour, const Color& endColour,
                                      float duration, Type type, ColourCallback onValueChanged = {},
                                      FinishedCallback finishedCallback = {}, bool clamp = true,
                                      bool unscaledTime = false) {
        return LerpObjectColour(MotionTargets::MaterialTakenFrom(renderer), startColour, endColour, duration, type,
                                std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
    }
    template <MaterialOwner Renderer>
    static Routine LerpRendererColour(Renderer& renderer, const Color& startColour, const Color& endColour,
                                      float duration, const Curve* curve = nullptr, ColourCallback onValueChanged = {},
                                      FinishedCallback finishedCallback = {}, bool clamp = true,
                                      bool unscaledTime = false) {
        return LerpObjectColour(MotionTargets::MaterialTakenFrom(renderer), startColour, endColour, duration,
                                EaseChoice(curve), std::move(onValueChanged), std::move(finishedCallback), clamp,
                                unscaledTime);
    }

    // ---- alpha of objects: the colour's r, g, b are read now and kept; each step
    // writes the colour with the blended alpha and reports the alpha
    template <ColourTarget Graphic>
    static Routine LerpAlpha(Graphic& graphic, float startAlpha, float endAlpha, float duration,
                             Type type = Type::LINEAR, FloatCallback onValueChanged = {},
                             FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false) {
        return LerpObjectAlpha(MotionTargets::ColourOf(graphic), startAlpha, endAlpha, duration, type,
                               std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
    }
    template <ColourTarget Graphic>
    static Routine LerpAlpha(Graphic& graphic, float startAlpha, float endAlpha, float duration, const Curve* curve,
                             FloatCallback onValueChanged = {}, FinishedCallback finishedCallback = {},
                             bool clamp = true, bool unscaledTime = false) {
        return LerpObjectAlpha(MotionTargets::ColourOf(graphic), startAlpha, endAlpha, duration, EaseChoice(curve),
                               std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
    }
    // A renderer's material main colour, the material fetched again at every step.
    template <MaterialOwner Renderer>
    static Routine LerpAlpha(Renderer& renderer, float startAlpha, float endAlpha, float duration,
                             Type type = Type::LINEAR, FloatCallback onValueChanged = {},
                             FinishedCallback finishedCallback = {}, bool clamp = true, bool unscaledTime = false) {
        return LerpObjectAlpha(MotionTargets::MaterialFetchedFrom(renderer), startAlpha, endAlpha, duration, type,
                               std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
    }
    template <MaterialOwner Renderer>
    static Routine LerpAlpha(Renderer& renderer, float startAlpha, float endAlpha, float duration, const Curve* curve,
                             FloatCallback onValueChanged = {}, FinishedCallback finishedCallback = {},
                             bool clamp = true, bool unscaledTime = false) {
        return LerpObjectAlpha(MotionTargets::MaterialFetchedFrom(renderer), startAlpha, endAlpha, duration,
                               EaseChoice(curve), std::move(onValueChanged), std::move(finishedCallback), clamp,
                               unscaledTime);
    }
    // A canvas group's alpha, from `startAlpha` (the current alpha is not read).
    template <AlphaTarget Group>
    requires(!ColourTarget<Group> && !MaterialOwner<Group>) static Routine
        LerpAlpha(Group& canvasGroup, float startAlpha, float endAlpha, float duration, Type type = Type::LINEAR,
                  FloatCallback onValueChanged = {}, FinishedCallback finishedCallback = {}, bool clamp = true,
                  bool unscaledTime = false) {
        return LerpGroupAlpha(MotionTargets::AlphaOf(canvasGroup), startAlpha, endAlpha, duration, type,
                              std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
    }
    template <AlphaTarget Group>
    requires(!ColourTarget<Group> && !MaterialOwner<Group>) static Routine
        LerpAlpha(Group& canvasGroup, float startAlpha, float endAlpha, float duration, const Curve* curve,
                  FloatCallback onValueChanged = {}, FinishedCallback finishedCallback = {}, bool clamp = true,
                  bool unscaledTime = false) {
        return LerpGroupAlpha(MotionTargets::AlphaOf(canvasGroup), startAlpha, endAlpha, duration, EaseChoice(curve),
                              std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
    }

    // ---- workers: one per family, with the easing function already chosen
    static Routine MoveToInternal(bool isLocal, Engine::Transform& transform, const Vector3& origin,
                                  const Vector3& target, float duration, EaseFunction ease,
                                  VectorCallback onValueChanged, FinishedCallback finishedCallback, bool clamp,
                                  bool unscaledTime);
    static Routine ScaleToInternal(Engine::Transform& transform, const Vector3& startScale, const Vector3& endScale,
                                   float duration, EaseFunction ease, VectorCallback onValueChanged,
                                   FinishedCallback finishedCallback, bool clamp, bool unscaledTime);
    static Routine RotateInternal(Engine::Transform& transform, const Vector3& targetRot, float rotationSpeed,
                                  EaseFunction ease, VectorCallback onValueChanged, FinishedCallback finishedCallback,
                                  bool unscaledTime);
    static Routine RotateToInternal(bool isLocal, Engine::Transform& transform, const Vector3& targetRot,
                                    float duration, EaseFunction ease, VectorCallback onValueChanged,
                                    FinishedCallback finishedCallback, bool clamp, bool unscaledTime);
    static Routine LerpFloatInternal(float startValue, float endValue, float duration,
                                     FloatCallback valueChangedCallback, FinishedCallback finishedCallback,
                                     EaseFunction ease, bool clamp, bool unscaledTime);
    static Routine LerpVectorInternal(const Vector3& startValue, const Vector3& endValue, float duration,
                                      VectorCallback valueChangedCallback, EaseFunction ease,
                                      FinishedCallback finishedCallback, bool clamp, bool unscaledTime);
    static Routine LerpColourInternal(const Color& startColour, const Color& endColour, float duration,
                                      ColourCallback valueChangedCallback, EaseFunction ease,
                                      FinishedCallback finishedCallback, bool clamp, bool unscaledTime);

private:
    // The shared bodies of the object forms above.
    static Routine LerpObjectColour(ColourAccess target, const Color& startColour, const Color& endColour,
                                    float duration, EaseChoice ease, ColourCallback onValueChanged,
                                    FinishedCallback finishedCallback, bool clamp, bool unscaledTime);
    static Routine LerpObjectAlpha(ColourAccess target, float startAlpha, float endAlpha, float duration,
                                   EaseChoice ease, FloatCallback onValueChanged, FinishedCallback finishedCallback,
                                   bool clamp, bool unscaledTime);
    static Routine LerpGroupAlpha(AlphaAccess target, float startAlpha, float endAlpha, float duration, EaseChoice ease,
                                  FloatCallback onValueChanged, FinishedCallback finishedCallback, bool clamp,
                                  bool unscaledTime);
};

}  // namespace ZBGameplay
