/*
 * Runs swipes as coroutine slides of one shared offset, one at a time: SlideTo starts a slide or
 * parks its target, and OnSlideEnd starts the parked one.
 */
#include "game/steering/SwipeControl.h"

#include "toolkit/motion/CoroutineUtils.h"

namespace ZBGameplay {

void SwipeControl::RegisterControllable(IOffsetControllable* controllable) {
    m_controllable = Engine::Ref<IOffsetControllable>(controllable);
}

void SwipeControl::DeregisterControllble() {
    m_controllable.Reset();
}

void SwipeControl::SwipeRight() {
    SlideTo(m_leftRightOffset.x);
}

void SwipeControl::SwipeLeft() {
    SlideTo(m_leftRightOffset.y);
}

void SwipeControl::SlideTo(float target) {
    if (m_isSwipping) {
        m_nextOffset = target;  // a later swipe replaces an earlier queued one
        return;
    }
    m_isSwipping = true;
    StartCoroutine(CoroutineUtils::LerpFloat(
        m_offset, target, m_swipeTime, [this](float value) { OnSlideStep(value); }, [this] { OnSlideEnd(); },
        m_swipeEase, true, false));
}

void SwipeControl::OnSlideStep(float value) {
    if (IOffsetControllable* target = m_controllable.Get()) target->ControlChanged({value, 0.0f});
    // Stored even with no target registered, so the next slide starts from where this one got to.
    m_offset = value;
}

void SwipeControl::OnSlideEnd() {
    m_isSwipping = false;
    if (m_nextOffset == 0.0f) return;
    const float queued = m_nextOffset;
    // Cleared before SlideTo, or the same target would be slid to again when the new slide ends.
    m_nextOffset = 0.0f;
    SlideTo(queued);
}

}  // namespace ZBGameplay
