#pragma once
// A timed list of pointer and key actions that plays through PointerInput as if a
// player did them: for tests and the headless autoplay bot.
//
//   PointerScript script;
//   script.Press(0.1, {360, 200}).Move(0.2, {420, 200}).Release(0.3, {420, 200});
//   script.Drag(1.0, 0.5, {360, 200}, {100, 200});   // press, glide each frame, release
//   world.Input().Play(std::move(script));
//
// Times are seconds of unscaled time from the start of playback. An action is due in
// the first frame whose clock has reached its time; actions at the same time keep the
// order they were added in.

#include <cstddef>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/math/MathTypes.h"

namespace Engine {

class PointerScript {
public:
    PointerScript& Press(double time, Vector2 position, int finger = 0);
    PointerScript& Move(double time, Vector2 position, int finger = 0);
    PointerScript& Release(double time, Vector2 position, int finger = 0);
    // Press at `from`, then a move along the straight line every frame, and release at
    // `to` once `duration` has passed.
    PointerScript& Drag(double time, double duration, Vector2 from, Vector2 to, int finger = 0);
    PointerScript& PressKey(double time, Key key);
    PointerScript& ReleaseKey(double time, Key key);

    // Moves the playback clock on by `deltaTime` and appends the events now due.
    void Advance(double deltaTime, std::vector<InputEvent>& out);
    // Every action has been handed out.
    bool Finished() const { return m_next >= m_actions.size(); }
    double Clock() const { return m_clock; }

private:
    struct Action {
        double time = 0;
        InputEvent event;
    };
    struct Glide {
        double start;
        double duration;
        Vector2 from;
        Vector2 to;
        int finger;
    };

    void Add(double time, const InputEvent& event);

    std::vector<Action> m_actions;  // sorted by time, stable
    std::vector<Glide> m_glides;
    std::size_t m_next = 0;
    double m_clock = 0.0;
};

}  // namespace Engine
