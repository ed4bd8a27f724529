/*
 * Runs a fading picture shake: kicks set its strength and restart its time, and the offset follows
 * from what is left.
 */
#include "engine/desktop/ScreenShake.h"

#include <algorithm>
#include <cmath>

namespace Engine::Desktop {

void ScreenShake::Kick(float strength) {
    if (!std::isfinite(strength) || strength <= 0.0f) return;
    // The running shake weakens with its time left: strength 0.8 at half time counts as 0.4, so a
    // new kick of 0.3 restarts it at 0.4.
    const float current = Active() ? m_strength * (m_left / kDurationSeconds) : 0.0f;
    m_strength = std::max(current, std::min(strength, 1.0f));
    m_left = kDurationSeconds;
}

void ScreenShake::Advance(float deltaSeconds) {
    if (!Active() || !(deltaSeconds > 0.0f)) return;
    m_left = std::max(0.0f, m_left - deltaSeconds);
    m_clock += deltaSeconds;
}

Vector2 ScreenShake::Offset(float width) const {
    if (!Active()) return {0.0f, 0.0f};
    const float fade = m_left / kDurationSeconds;
    // At half time a full kick on a 720-pixel picture reaches 14 * 0.25 = 3.5 pixels.
    const float amplitude = kMaxPixels * (width / 720.0f) * m_strength * fade * fade;
    return {amplitude * std::sin(m_clock * 91.0f), amplitude * 0.7f * std::cos(m_clock * 73.0f)};
}

}  // namespace Engine::Desktop
