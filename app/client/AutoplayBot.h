#pragma once
// The headless autoplay bot: plays the game through the same pointer input a player
// uses (presses, moves and releases of finger 0 on the world's PointerInput), never by
// calling game code; it only reads the game's state to decide what to do, and presses
// only what the UI shows on top at that point.
//
// Each frame, before the world ticks:
//   waiting   once the stage is loaded and a touch surface is up and on top (the start
//             screen), press the middle of that surface; between stages, tap the button
//             on top (the level-complete screen's next button) when one is up; the
//             life-cycle screen's only once its models have stood there for
//             LIFE_CYCLE_LOOK_SECONDS, as a player would look at them
//   starting  hold the press until the run starts; if it has not after
//             PRESS_RETRY_FRAMES, lift the finger and try again
//   running   ask the strategy for the runner's wanted sideways offset: none holds the
//             finger still, so the runner follows the path; a target drags the finger
//             so the offset moves there (drag steering: one screen width moves the
//             offset by the drag factor, against the finger's direction), taking a
//             fresh grip on the game's touch surface when the press was lost or the
//             finger reached the screen's edge
//   the run ends: lift the finger and wait for the next stage
// A consent or rating pop-up on top is answered first, as a player would: tick the box
// and agree; give the strategy's stars and confirm (after sending a player to the store
// page the game is left and resumed, as a player comes back from the store).

#include <memory>
#include <optional>
#include <vector>

#include "app/client/AutoplayStrategy.h"
#include "app/client/ComponentSorter.h"
#include "engine/math/MathTypes.h"

namespace Engine {
class Button;
class PointerInput;
class World;
}  // namespace Engine

namespace ZBGDPR {
class PopUpGDPR;
}
namespace ZBRating {
class RatePopUp;
}

namespace ZBGameplay {
class LifeCycleModelSpawn;
class LifeCycleScreen;
class TouchArea;
}  // namespace ZBGameplay

namespace LifepathApp {

class AutoplayBot {
public:
    static constexpr int PRESS_RETRY_FRAMES = 30;
    // Frames between two button taps, so a screen can react to the first.
    static constexpr int TAP_COOLDOWN_FRAMES = 30;
    // While waiting, the screens are looked at every this many frames.
    static constexpr int LOOK_EVERY_FRAMES = 6;
    // Frames a fresh grip of the touch surface may take to arrive.
    static constexpr int GRIP_FRAMES = 3;
    // How long the life-cycle screen's models are looked at before "Next life"; a screen
    // whose models never appear is left after LIFE_CYCLE_GIVE_UP_SECONDS.
    static constexpr double LIFE_CYCLE_LOOK_SECONDS = 1.0;
    static constexpr double LIFE_CYCLE_GIVE_UP_SECONDS = 5.0;
    // Offsets closer than this to the target need no drag.
    static constexpr float STEER_TOLERANCE = 0.05f;

    explicit AutoplayBot(std::unique_ptr<AutoplayStrategy> strategy);

    // Looks at the world and queues this frame's finger events; call before each Tick.
    void BeforeFrame(Engine::World& world);

    const AutoplayStrategy& Strategy() const { return *m_strategy; }
    bool FingerDown() const { return m_fingerDown; }
    // Presses made so far (starts, retries, fresh grips and button taps).
    int Presses() const { return m_presses; }
    // Runs the bot has seen start.
    int RunsStarted() const { return m_runsStarted; }
    // Buttons tapped between stages.
    int ButtonTaps() const { return m_buttonTaps; }
    // Consent and rating pop-up controls tapped.
    int PopUpTaps() const { return m_popUpTaps; }

private:
    enum class Phase { Waiting, Starting, Running };

    void Wait(Engine::World& world, Engine::PointerInput& input);
    void Steer(Engine::World& world, Engine::PointerInput& input);
    void Press(Engine::PointerInput& input, Engine::Vector2 at);
    void Release(Engine::PointerInput& input);
    // False while a life-cycle screen is up whose models have not been seen long enough.
    bool LifeCycleSeen(const Engine::World& world, const ZBGameplay::LifeCycleScreen* screen,
                       const std::vector<ZBGameplay::LifeCycleModelSpawn*>& modelSpawns);
    // True while a consent or rating pop-up is up (a tap may have been made on it).
    bool AnswerPopUps(Engine::World& world, Engine::PointerInput& input,
                      const std::vector<ZBGDPR::PopUpGDPR*>& consents,
                      const std::vector<ZBRating::RatePopUp*>& ratings);
    void Tap(Engine::PointerInput& input, Engine::Vector2 at);

    std::unique_ptr<AutoplayStrategy> m_strategy;
    // What the screens show that the bot presses or waits for, sorted in one walk.
    ComponentSorter<ZBGameplay::TouchArea, Engine::Button, ZBGameplay::LifeCycleScreen, ZBGameplay::LifeCycleModelSpawn,
                    ZBGDPR::PopUpGDPR, ZBRating::RatePopUp>
        m_screens;
    Phase m_phase = Phase::Waiting;
    bool m_fingerDown = false;
    bool m_tapping = false;  // the finger is down for a button tap: lift it next frame
    Engine::Vector2 m_finger{0.0f};
    int m_framesPressed = 0;
    int m_tapCooldown = 0;
    int m_framesWaited = 0;
    int m_presses = 0;
    int m_runsStarted = 0;
    int m_buttonTaps = 0;
    int m_popUpTaps = 0;
    bool m_awayInStore = false;  // paused the game as a player leaving for the store
    // When the life-cycle screen was first seen, and when its models first stood.
    std::optional<double> m_lifeCycleScreenSince;
    std::optional<double> m_lifeCycleModelsSince;
};

}  // namespace LifepathApp
