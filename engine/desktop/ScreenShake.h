#pragma once
// The desktop's stand-in for vibration: a short shake of the whole picture. A kick
// starts (or strengthens) a shake that dies away over a quarter of a second; the
// offset follows a fixed wobble, so a stepped run draws the same frames every time.

#include "engine/math/MathTypes.h"

namespace Engine::Desktop {

class ScreenShake {
public:
    static constexpr float kDurationSeconds = 0.25f;
    // The offset of the strongest kick at its start, in pixels of a 720-pixel-wide picture.
    static constexpr float kMaxPixels = 14.0f;

    // `strength` 0..1.
    void Kick(float strength);
    void Advance(float deltaSeconds);
    // Where to draw the picture now, for a picture `width` pixels wide.
    Vector2 Offset(float width) const;
    bool Active() const { return m_left > 0.0f; }

private:
    float m_strength = 0.0f;
    float m_left = 0.0f;
    float m_clock = 0.0f;
};

}  // namespace Engine::Desktop
