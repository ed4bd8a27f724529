#pragma once
// The easing a motion routine was asked for, an ease type or an editor curve, held
// by value until the routine's first step turns it into an easing function. The
// curve is copied when the routine is built, so the caller's curve need not outlive it.

#include <optional>

#include "engine/math/AnimationCurve.h"
#include "toolkit/ease/ZBEase.h"

namespace ZBGameplay {

class EaseChoice {
public:
    // Implicit, so the type forms pass their ease type straight through.
    EaseChoice(ZBEase::Type type) : m_type(type) {}
    // No curve means linear.
    explicit EaseChoice(const Engine::AnimationCurve* curve);

    // A new easing function (ZBEase::GetEase of the type or the curve).
    ZBEase::EaseFunction Resolve() const;

private:
    ZBEase::Type m_type = ZBEase::Type::LINEAR;
    std::optional<Engine::AnimationCurve> m_curve;
    bool m_isCurve = false;
};

}  // namespace ZBGameplay
