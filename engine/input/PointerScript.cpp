/*
 * Keeps actions sorted by time, with m_next marking the first one not yet handed out, so Advance
 * only walks forward as its clock grows. A drag is split in two: its press and release are
 * ordinary actions, while the motion between them is a glide that Advance samples at the current
 * clock. Actions must all be added before the first of them is handed out.
 */
#include "engine/input/PointerScript.h"

#include <algorithm>
#include <cassert>

namespace Engine {
namespace {

// Frame clocks are sums of float steps; an action at 0.1 s must not slip a frame
// because five steps of 0.02 s add up to 0.09999999.
constexpr double kDueTolerance = 1e-6;

InputEvent PointerEvent(InputEvent::Kind kind, Vector2 position, int finger) {
    InputEvent event;
    event.kind = kind;
    event.finger = finger;
    event.position = position;
    return event;
}

InputEvent KeyEvent(InputEvent::Kind kind, Key key) {
    InputEvent event;
    event.kind = kind;
    event.key = key;
    return event;
}

}  // namespace

void PointerScript::Add(double time, const InputEvent& event) {
    assert(time >= 0.0 && "PointerScript: action times start at 0");
    assert(m_next == 0 && "PointerScript: add actions before playback starts");
    // upper_bound lands after entries of equal time, which keeps them in the order they were
    // added. An insertion below m_next would shift the entry it points at, hence the assert above.
    const auto at = std::upper_bound(m_actions.begin(), m_actions.end(), time,
                                     [](double t, const Action& action) { return t < action.time; });
    m_actions.insert(at, Action{time, event});
}

PointerScript& PointerScript::Press(double time, Vector2 position, int finger) {
    Add(time, PointerEvent(InputEvent::Kind::Press, position, finger));
    return *this;
}

PointerScript& PointerScript::Move(double time, Vector2 position, int finger) {
    Add(time, PointerEvent(InputEvent::Kind::Move, position, finger));
    return *this;
}

PointerScript& PointerScript::Release(double time, Vector2 position, int finger) {
    Add(time, PointerEvent(InputEvent::Kind::Release, position, finger));
    return *this;
}

PointerScript& PointerScript::Drag(double time, double duration, Vector2 from, Vector2 to, int finger) {
    assert(duration > 0.0 && "PointerScript::Drag: a drag needs a positive duration");
    Press(time, from, finger);
    m_glides.push_back(Glide{time, duration, from, to, finger});
    // This is the same sum as the glide's end in Advance, so the moves stop in exactly the frame
    // the release comes out.
    Release(time + duration, to, finger);
    return *this;
}

PointerScript& PointerScript::PressKey(double time, Key key) {
    Add(time, KeyEvent(InputEvent::Kind::KeyPress, key));
    return *this;
}

PointerScript& PointerScript::ReleaseKey(double time, Key key) {
    Add(time, KeyEvent(InputEvent::Kind::KeyRelease, key));
    return *this;
}

void PointerScript::Advance(double deltaTime, std::vector<InputEvent>& out) {
    m_clock += deltaTime;
    const double due = m_clock + kDueTolerance;
    while (m_next < m_actions.size() && m_actions[m_next].time <= due) {
        out.push_back(m_actions[m_next].event);
        ++m_next;
    }
    // Glides between their press and their release move the finger once per frame.
    for (const Glide& glide : m_glides) {
        const double end = glide.start + glide.duration;
        if (due <= glide.start || due >= end) continue;
        // Halfway through a drag from x 360 to x 100, t is 0.5 and x is 230. The clamp is needed
        // because the tolerance can admit a glide while m_clock is still just below its start,
        // which makes t slightly negative.
        const float t = static_cast<float>((m_clock - glide.start) / glide.duration);
        out.push_back(PointerEvent(InputEvent::Kind::Move,
                                   glide.from + (glide.to - glide.from) * std::clamp(t, 0.0f, 1.0f), glide.finger));
    }
}

}  // namespace Engine
