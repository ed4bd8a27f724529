#pragma once
// Per-finger pointer state and key state, one frame at a time. A backend (the desktop
// window, a bot) reports raw events whenever they happen; a PointerScript can play
// events too. Neither changes what the game sees until the next frame starts:
//
//   BeginFrame(dt)   clear the this-frame flags, advance the script, apply waiting
//                    events in the order they arrived
//   queries          WentDown / IsHeld / WentUp / Position read that frame's state
//
// Each finger and each key changes between up and down at most once per frame; an
// event that would change it again waits, with everything after it, for the next
// frame. So a tap shorter than a frame still shows one frame down and one frame up,
// and no press or release is ever lost. A press on a finger that is already down,
// or a release of one that is up, only moves it.
//
// Main thread only. Each world has one (InputSystem.h), whose frame starts at the top
// of every tick.

#include <array>
#include <optional>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/PointerScript.h"
#include "engine/input/PointerState.h"
#include "engine/math/MathTypes.h"

namespace Engine {

class PointerInput {
public:
    static constexpr int kMaxFingers = 10;

    // Backend side. Positions are screen pixels, origin bottom-left, +y up. A finger
    // outside 0..kMaxFingers-1 is reported as an error and ignored.
    void Press(int finger, Vector2 position);
    void Move(int finger, Vector2 position);
    void Release(int finger, Vector2 position);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void Queue(const InputEvent& event);

    // Plays `script` from the next frame on, replacing a script still playing.
    void Play(PointerScript script);
    void StopScript();
    bool IsScriptPlaying() const { return m_script.has_value(); }

    // The pointer surface's size in pixels (the window, or the simulated screen).
    void SetScreenSize(Vector2 pixels);
    Vector2 ScreenSize() const { return m_screenSize; }

    void BeginFrame(double unscaledDeltaTime);

    // This frame's state. A finger outside the range reads as never touched.
    bool WentDown(int finger) const { return Finger(finger).wentDown; }
    bool IsHeld(int finger) const { return Finger(finger).held; }
    bool WentUp(int finger) const { return Finger(finger).wentUp; }
    Vector2 Position(int finger) const { return Finger(finger).position; }
    const PointerState& Finger(int finger) const;

    bool KeyWentDown(Key key) const;
    bool IsKeyHeld(Key key) const;
    bool KeyWentUp(Key key) const;

private:
    struct KeyState {
        bool wentDown = false;
        bool held = false;
        bool wentUp = false;
    };

    // Applies one event; false when it must wait for the next frame.
    bool Apply(const InputEvent& event, std::array<bool, kMaxFingers>& fingerChanged,
               std::array<bool, kKeyCount>& keyChanged);

    std::array<PointerState, kMaxFingers> m_fingers{};
    std::array<KeyState, kKeyCount> m_keys{};
    std::vector<InputEvent> m_pending;
    std::optional<PointerScript> m_script;
    Vector2 m_screenSize{720.0f, 1280.0f};
};

}  // namespace Engine
