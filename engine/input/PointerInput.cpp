/*
 * Turns raw events into per-frame state in two stages: the reporting calls go through Queue into
 * m_pending, and BeginFrame later moves as many of them as it can into m_fingers and m_keys
 * through Apply. The script is one more producer, since its due events join the same queue behind
 * those already waiting. What Apply refuses stays at the front of m_pending, which is how an event
 * reaches a later frame.
 */
#include "engine/input/PointerInput.h"

#include <cassert>
#include <string>
#include <utility>

#include "engine/log/Log.h"

namespace Engine {
namespace {

constexpr std::string_view kTag = "Input";

bool IsPointerEvent(InputEvent::Kind kind) {
    return kind == InputEvent::Kind::Press || kind == InputEvent::Kind::Move || kind == InputEvent::Kind::Release;
}

// The enumerator's value is the array slot, so Key must stay numbered from 0 without gaps and
// kKeyCount must match it.
std::size_t KeyIndex(Key key) {
    const auto index = static_cast<std::size_t>(key);
    assert(index < static_cast<std::size_t>(kKeyCount) && "PointerInput: unknown key");
    return index;
}

}  // namespace

// The finger range is tested here because Apply indexes m_fingers without testing. Key events skip
// the test, as their finger is not used.
void PointerInput::Queue(const InputEvent& event) {
    if (IsPointerEvent(event.kind) && (event.finger < 0 || event.finger >= kMaxFingers)) {
        Log::Error(kTag, "finger " + std::to_string(event.finger) + " is outside 0.." +
                             std::to_string(kMaxFingers - 1) + "; event ignored");
        return;
    }
    m_pending.push_back(event);
}

void PointerInput::Press(int finger, Vector2 position) {
    Queue(InputEvent{InputEvent::Kind::Press, finger, position, Key::Escape});
}

void PointerInput::Move(int finger, Vector2 position) {
    Queue(InputEvent{InputEvent::Kind::Move, finger, position, Key::Escape});
}

void PointerInput::Release(int finger, Vector2 position) {
    Queue(InputEvent{InputEvent::Kind::Release, finger, position, Key::Escape});
}

void PointerInput::PressKey(Key key) {
    Queue(InputEvent{InputEvent::Kind::KeyPress, 0, {0.0f, 0.0f}, key});
}

void PointerInput::ReleaseKey(Key key) {
    Queue(InputEvent{InputEvent::Kind::KeyRelease, 0, {0.0f, 0.0f}, key});
}

void PointerInput::Play(PointerScript script) {
    m_script = std::move(script);
}

// Events the script already handed over stay in m_pending, and a finger it pressed stays held
// until a release arrives.
void PointerInput::StopScript() {
    m_script.reset();
}

void PointerInput::SetScreenSize(Vector2 pixels) {
    // Written as a negated test so that a NaN size is refused too; testing for x <= 0 would let it
    // through.
    if (!(pixels.x > 0.0f && pixels.y > 0.0f)) {
        Log::Error(kTag, "screen size must be positive; keeping " + std::to_string(m_screenSize.x) + " x " +
                             std::to_string(m_screenSize.y));
        return;
    }
    m_screenSize = pixels;
}

void PointerInput::BeginFrame(double unscaledDeltaTime) {
    // Only the this-frame flags are cleared; held and position carry over.
    for (PointerState& finger : m_fingers) finger.wentDown = finger.wentUp = false;
    for (KeyState& key : m_keys) key.wentDown = key.wentUp = false;

    if (m_script) {
        std::vector<InputEvent> due;
        m_script->Advance(unscaledDeltaTime, due);
        for (const InputEvent& event : due) Queue(event);
        if (m_script->Finished()) m_script.reset();
    }

    // These record what changed during this call. With a press and a release of finger 0 queued
    // together, the press is applied, the loop stops at the release, and the release is then first
    // in m_pending for the next call.
    std::array<bool, kMaxFingers> fingerChanged{};
    std::array<bool, kKeyCount> keyChanged{};
    std::size_t applied = 0;
    while (applied < m_pending.size() && Apply(m_pending[applied], fingerChanged, keyChanged)) ++applied;
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(applied));
}

bool PointerInput::Apply(const InputEvent& event, std::array<bool, kMaxFingers>& fingerChanged,
                         std::array<bool, kKeyCount>& keyChanged) {
    switch (event.kind) {
        case InputEvent::Kind::Press:
        case InputEvent::Kind::Release: {
            PointerState& finger = m_fingers[static_cast<std::size_t>(event.finger)];
            const bool press = event.kind == InputEvent::Kind::Press;
            if (finger.held != press) {
                // This returns before the position is written, so a waiting release does not move
                // the finger a frame early.
                if (fingerChanged[static_cast<std::size_t>(event.finger)]) return false;
                fingerChanged[static_cast<std::size_t>(event.finger)] = true;
                finger.held = press;
                (press ? finger.wentDown : finger.wentUp) = true;
            }
            finger.position = event.position;
            return true;
        }
        case InputEvent::Kind::Move:
            m_fingers[static_cast<std::size_t>(event.finger)].position = event.position;
            return true;
        case InputEvent::Kind::KeyPress:
        case InputEvent::Kind::KeyRelease: {
            const std::size_t index = KeyIndex(event.key);
            KeyState& key = m_keys[index];
            const bool press = event.kind == InputEvent::Kind::KeyPress;
            // A repeated press, such as a key's auto-repeat, counts as applied without changing
            // anything; making it wait would hold up the queue.
            if (key.held == press) return true;
            if (keyChanged[index]) return false;
            keyChanged[index] = true;
            key.held = press;
            (press ? key.wentDown : key.wentUp) = true;
            return true;
        }
    }
    return true;
}

const PointerState& PointerInput::Finger(int finger) const {
    static const PointerState kUntouched{};
    if (finger < 0 || finger >= kMaxFingers) return kUntouched;
    return m_fingers[static_cast<std::size_t>(finger)];
}

bool PointerInput::KeyWentDown(Key key) const {
    return m_keys[KeyIndex(key)].wentDown;
}
bool PointerInput::IsKeyHeld(Key key) const {
    return m_keys[KeyIndex(key)].held;
}
bool PointerInput::KeyWentUp(Key key) const {
    return m_keys[KeyIndex(key)].wentUp;
}

}  // namespace Engine
