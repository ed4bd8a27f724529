/*
 * Computes easing curves as stateless float functions and picks one by number or from an editor
 * curve. GetEase wraps the choice in a std::function that the caller evaluates with normalised
 * time. The in-out curves join two halves at x = 0.5, where both formulas give 0.5, so changing a
 * factor in one half opens a jump. Input is not limited, and several comments below tell what
 * happens past 1.
 */
#include "toolkit/ease/ZBEase.h"

#include <cmath>

#include "engine/math/AnimationCurve.h"

namespace ZBGameplay {

namespace {

constexpr float PI = 3.1415927f;
// sin(v * C4) repeats when v grows by 3. The single elastic curves use v = 10x, so one swing takes
// 0.3 of the time.
constexpr float C4 = (2.0f * PI) / 3.0f;  // period of the single elastic curves
// Repeats when v grows by 4.5; with v = 20x one swing takes 0.225 of the time.
constexpr float C5 = (2.0f * PI) / 4.5f;  // period of the in-out elastic curve

// Integer powers as plain products, left to right.
float Pow2(float v) {
    return v * v;
}
float Pow3(float v) {
    return v * v * v;
}
float Pow4(float v) {
    return v * v * v * v;
}
float Pow5(float v) {
    return v * v * v * v * v;
}
float Exp2(float exponent) {
    return std::pow(2.0f, exponent);
}

}  // namespace

ZBEase::EaseFunction ZBEase::GetEase(Type type) {
    // There is no default label: LINEAR, NONE and unlisted numbers all reach the return after the
    // switch, so the result can always be called.
    switch (type) {
        case Type::IN_SINE:
            return EaseInSine;
        case Type::OUT_SINE:
            return EaseOutSine;
        case Type::IN_OUT_SINE:
            return EaseInOutSine;
        case Type::IN_BACK:
            return EaseInBack;
        case Type::OUT_BACK:
            return EaseOutBack;
        case Type::IN_OUT_BACK:
            return EaseInOutBack;
        case Type::IN_QUAD:
            return EaseInQuad;
        case Type::OUT_QUAD:
            return EaseOutQuad;
        case Type::IN_OUT_QUAD:
            return EaseInOutQuad;
        case Type::IN_CUBIC:
            return EaseInCubic;
        case Type::OUT_CUBIC:
            return EaseOutCubic;
        case Type::IN_OUT_CUBIC:
            return EaseInOutCubic;
        case Type::IN_QUART:
            return EaseInQuart;
        case Type::OUT_QUART:
            return EaseOutQuart;
        case Type::IN_OUT_QUART:
            return EaseInOutQuart;
        case Type::IN_QUINT:
            return EaseInQuint;
        case Type::OUT_QUINT:
            return EaseOutQuint;
        case Type::IN_OUT_QUINT:
            return EaseInOutQuint;
        case Type::IN_EXPO:
            return EaseInExpo;
        case Type::OUT_EXPO:
            return EaseOutExpo;
        case Type::IN_OUT_EXPO:
            return EaseInOutExpo;
        case Type::IN_CIRC:
            return EaseInCirc;
        case Type::OUT_CIRC:
            return EaseOutCirc;
        case Type::IN_OUT_CIRC:
            return EaseInOutCirc;
        case Type::IN_ELASTIC:
            return EaseInElastic;
        case Type::OUT_ELASTIC:
            return EaseOutElastic;
        case Type::IN_OUT_ELASTIC:
            return EaseInOutElastic;
        case Type::IN_BOUNCE:
            return EaseInBounce;
        case Type::OUT_BOUNCE:
            return EaseOutBounce;
        case Type::IN_OUT_BOUNCE:
            return EaseInOutBounce;
        case Type::LINEAR:
        case Type::NONE:
            break;
    }
    // Also every number an editor file may hold that is not in the table.
    return Linear;
}

ZBEase::EaseFunction ZBEase::GetEase(const Engine::AnimationCurve* curve) {
    if (curve == nullptr) return Linear;
    // Inside the lambda `curve` is the closure's own copy, not the pointer. That copy is const, so
    // Evaluate has to be a const method.
    return [curve = *curve](float t) { return curve.Evaluate(t); };
}

float ZBEase::Linear(float x) {
    return x;
}

float ZBEase::EaseInSine(float x) {
    return 1.0f - std::cos((x * PI) / 2.0f);
}

float ZBEase::EaseOutSine(float x) {
    return std::sin((x * PI) / 2.0f);
}

float ZBEase::EaseInOutSine(float x) {
    return -(std::cos(PI * x) - 1.0f) / 2.0f;
}

// C3 is C1 + 1, so the terms differ by exactly 1 at x = 1. Early on the squared term wins and the
// curve dips below 0: about -0.064 at x = 0.25.
float ZBEase::EaseInBack(float x) {
    return IN_BACK_C3 * Pow3(x) - IN_BACK_C1 * Pow2(x);
}

// EaseInBack mirrored: it rises above 1 before settling, to about 1.064 at x = 0.75.
float ZBEase::EaseOutBack(float x) {
    return 1.0f + OUT_BACK_C3 * Pow3(x - 1.0f) + OUT_BACK_C1 * Pow2(x - 1.0f);
}

float ZBEase::EaseInOutBack(float x) {
    constexpr float c2 = IN_OUT_BACK_C2;
    if (x < 0.5f) return (Pow2(2.0f * x) * ((c2 + 1.0f) * (2.0f * x) - c2)) / 2.0f;
    return (Pow2(2.0f * x - 2.0f) * ((c2 + 1.0f) * (2.0f * x - 2.0f) + c2) + 2.0f) / 2.0f;
}

float ZBEase::EaseInQuad(float x) {
    return Pow2(x);
}

float ZBEase::EaseOutQuad(float x) {
    return 1.0f - Pow2(1.0f - x);
}

// The factor 2 makes the first half end at 2 * 0.25 = 0.5. The higher powers need 4, 8 and 16 for
// the same join.
float ZBEase::EaseInOutQuad(float x) {
    return x < 0.5f ? 2.0f * Pow2(x) : 1.0f - Pow2(2.0f - 2.0f * x) / 2.0f;
}

float ZBEase::EaseInCubic(float x) {
    return Pow3(x);
}

float ZBEase::EaseOutCubic(float x) {
    return 1.0f - Pow3(1.0f - x);
}

float ZBEase::EaseInOutCubic(float x) {
    return x < 0.5f ? 4.0f * Pow3(x) : 1.0f - Pow3(2.0f - 2.0f * x) / 2.0f;
}

float ZBEase::EaseInQuart(float x) {
    return Pow4(x);
}

float ZBEase::EaseOutQuart(float x) {
    return 1.0f - Pow4(1.0f - x);
}

float ZBEase::EaseInOutQuart(float x) {
    return x < 0.5f ? 8.0f * Pow4(x) : 1.0f - Pow4(2.0f - 2.0f * x) / 2.0f;
}

float ZBEase::EaseInQuint(float x) {
    return Pow5(x);
}

float ZBEase::EaseOutQuint(float x) {
    return 1.0f - Pow5(1.0f - x);
}

float ZBEase::EaseInOutQuint(float x) {
    return x < 0.5f ? 16.0f * Pow5(x) : 1.0f - Pow5(2.0f - 2.0f * x) / 2.0f;
}

float ZBEase::EaseInExpo(float x) {
    // The formula alone gives 2^-10, about 0.001, at 0, so the start is pinned. The comparison is
    // exact, so tiny positive inputs still begin near 0.001.
    return x == 0.0f ? 0.0f : Exp2(10.0f * x - 10.0f);
}

float ZBEase::EaseOutExpo(float x) {
    // Without the pin the end would stay at 1 - 2^-10, about 0.999.
    return x == 1.0f ? 1.0f : 1.0f - Exp2(-10.0f * x);
}

float ZBEase::EaseInOutExpo(float x) {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    if (x < 0.5f) return Exp2(20.0f * x - 10.0f) / 2.0f;
    return (2.0f - Exp2(10.0f - 20.0f * x)) / 2.0f;
}

// NaN once x passes 1: at 1.25 the root is taken of 1 - 1.5625 = -0.5625.
float ZBEase::EaseInCirc(float x) {
    return 1.0f - std::sqrt(1.0f - Pow2(x));
}

// The root stays real up to x = 2, but past 1 the curve comes back down: about 0.968 at 1.25.
float ZBEase::EaseOutCirc(float x) {
    return std::sqrt(1.0f - Pow2(x - 1.0f));
}

float ZBEase::EaseInOutCirc(float x) {
    if (x < 0.5f) return (1.0f - std::sqrt(1.0f - Pow2(2.0f * x))) / 2.0f;
    return (std::sqrt(1.0f - Pow2(2.0f - 2.0f * x)) + 1.0f) / 2.0f;
}

float ZBEase::EaseInElastic(float x) {
    // The formula would leave about -0.0005 here, so the start is pinned to exactly 0.
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    return -Exp2(10.0f * x - 10.0f) * std::sin((10.0f * x - 10.75f) * C4);
}

float ZBEase::EaseOutElastic(float x) {
    if (x == 0.0f) return 0.0f;
    // Pins the end, where the dying swing would still be about 0.0005 above 1.
    if (x == 1.0f) return 1.0f;
    return Exp2(-10.0f * x) * std::sin((10.0f * x - 0.75f) * C4) + 1.0f;
}

float ZBEase::EaseInOutElastic(float x) {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    if (x < 0.5f) return -(Exp2(20.0f * x - 10.0f) * std::sin((20.0f * x - 11.125f) * C5)) / 2.0f;
    return (Exp2(10.0f - 20.0f * x) * std::sin((20.0f * x - 11.125f) * C5)) / 2.0f + 1.0f;
}

// Mirrors EaseOutBounce in time and value. At x = 1.25 it asks for EaseOutBounce(-0.25) = 7.5625 *
// 0.0625, about 0.473, and returns about 0.527.
float ZBEase::EaseInBounce(float x) {
    return 1.0f - EaseOutBounce(1.0f - x);
}

float ZBEase::EaseOutBounce(float x) {
    constexpr float n1 = OUT_BOUNCE_N1;
    constexpr float d1 = OUT_BOUNCE_D1;
    // Four parabolas that meet at 1, because n1 equals d1 squared: this one ends at n1 / d1^2 = 1.
    // The next has its low point 0.75 at 1.5 / d1 and spans 0.5 / d1 to either side, which adds
    // 0.25 at both ends. It has no lower bound, so negative inputs also land here.
    if (x < 1.0f / d1) return n1 * x * x;
    if (x < 2.0f / d1) {
        const float u = x - 1.5f / d1;
        return n1 * u * u + 0.75f;
    }
    if (x < 2.5f / d1) {
        const float u = x - 2.25f / d1;
        return n1 * u * u + 0.9375f;
    }
    // The last arc has no upper bound, so beyond x = 1 it keeps climbing above 1.
    const float u = x - 2.625f / d1;
    return n1 * u * u + 0.984375f;
}

float ZBEase::EaseInOutBounce(float x) {
    // Each half runs a whole bounce at double speed and half height. At x = 0.25,
    // EaseOutBounce(0.5) is about 0.766, giving about 0.117.
    if (x < 0.5f) return (1.0f - EaseOutBounce(1.0f - 2.0f * x)) / 2.0f;
    return (1.0f + EaseOutBounce(2.0f * x - 1.0f)) / 2.0f;
}

}  // namespace ZBGameplay
