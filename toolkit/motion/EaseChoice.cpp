/*
 * Copies the caller's curve, then resolves curve or type through GetEase.
 */
#include "toolkit/motion/EaseChoice.h"

namespace ZBGameplay {

EaseChoice::EaseChoice(const Engine::AnimationCurve* curve) : m_isCurve(true) {
    if (curve) m_curve = *curve;
}

ZBEase::EaseFunction EaseChoice::Resolve() const {
    if (!m_isCurve) return ZBEase::GetEase(m_type);
    // A missing curve is passed as null; m_type is ignored.
    return ZBEase::GetEase(m_curve ? &*m_curve : nullptr);
}

}  // namespace ZBGameplay
