/*
 * Drives a single finger from the game's state, with one decision for each BeforeFrame call. Wait
 * makes the press that leads to Starting, a running session leads on to Running, where Steer
 * drags, and the end of the run leads back to Waiting. Press and Release keep the record of the
 * finger that the retry, the tap and the drag rely on. Pop-ups are answered only from Wait, so not
 * while a run is being steered.
 */
#include "app/client/AutoplayBot.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/world/World.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerManager.h"
#include "game/runner/PlayerController.h"
#include "game/screens/LifeCycleModelSpawn.h"
#include "game/screens/LifeCycleScreen.h"
#include "game/steering/OffsetControl.h"
#include "game/steering/TouchArea.h"
#include "services/gdpr/PopUpGDPR.h"
#include "services/rating/RatePopUp.h"

namespace LifepathApp {
namespace {

// The screen point in the middle of a live UI element, when a press there would reach
// it (the topmost raycast target there is the element or one of its children).
std::optional<Engine::Vector2> PressablePoint(Engine::World& world, const Engine::Component& element) {
    if (!element.IsActiveAndEnabled()) return std::nullopt;
    const Engine::RectTransform* rect = element.GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = Engine::Canvas::RootOf(element.GetGameObject());
    if (!rect || !canvas) return std::nullopt;
    const Engine::Vector2 point = canvas->CanvasToScreen(rect->CanvasRect().Center());
    const Engine::Graphic* top = Engine::UISystem::Of(world).Raycast(point);
    // A button's own label on top still counts as the button; a raycast target of something else
    // drawn over it makes the result empty.
    if (!top || !top->GetTransform().IsChildOf(element.GetTransform())) return std::nullopt;
    return point;
}

std::optional<Engine::Vector2> TouchSurfacePoint(Engine::World& world,
                                                 const std::vector<ZBGameplay::TouchArea*>& surfaces) {
    for (const ZBGameplay::TouchArea* surface : surfaces) {
        if (std::optional<Engine::Vector2> point = PressablePoint(world, *surface)) return point;
    }
    return std::nullopt;
}

std::optional<Engine::Vector2> ButtonPoint(Engine::World& world, const std::vector<Engine::Button*>& buttons) {
    for (const Engine::Button* button : buttons) {
        if (!button->IsInteractable()) continue;
        if (std::optional<Engine::Vector2> point = PressablePoint(world, *button)) return point;
    }
    return std::nullopt;
}

const ZBGameplay::GameManager* Session() {
    return ZBGameplay::GameManager::Exist() ? ZBGameplay::GameManager::Instance() : nullptr;
}

const ZBGameplay::PlayerController* Runner() {
    if (!ZBGameplay::PlayerManager::Exist()) return nullptr;
    return ZBGameplay::PlayerManager::Instance()->PlayerController();
}

}  // namespace

AutoplayBot::AutoplayBot(std::unique_ptr<AutoplayStrategy> strategy) : m_strategy(std::move(strategy)) {
    // Checks the member, as the parameter is already null after the move. Steer and AnswerPopUps
    // use the strategy without a test of their own.
    assert(m_strategy && "AutoplayBot: needs a strategy");
}

// Callers lift the finger first; nothing here does it. The zeroed m_framesPressed serves two
// limits: the start retry in BeforeFrame and the grip wait in Steer.
void AutoplayBot::Press(Engine::PointerInput& input, Engine::Vector2 at) {
    input.Press(0, at);
    m_finger = at;
    m_fingerDown = true;
    m_framesPressed = 0;
    ++m_presses;
}

// Does nothing with the finger up, so callers need not ask. The lift is sent at the last dragged
// position.
void AutoplayBot::Release(Engine::PointerInput& input) {
    if (!m_fingerDown) return;
    input.Release(0, m_finger);
    m_fingerDown = false;
    m_tapping = false;
}

void AutoplayBot::BeforeFrame(Engine::World& world) {
    Engine::PointerInput& input = Engine::InputSystem::Of(world);
    // Set by AnswerPopUps on the call before: the pause lasts for the one tick in between, and no
    // finger event is queued on the way back.
    if (m_awayInStore) {
        m_awayInStore = false;
        world.SetApplicationPaused(false);  // back from the store page
        return;
    }
    const ZBGameplay::GameManager* session = Session();
    const bool running = session && session->GameRunning();

    switch (m_phase) {
        case Phase::Waiting:
            Wait(world, input);
            return;
        // Press zeroed the count, so with a limit of 30 the finger stays down for 30 calls here
        // and is lifted on the 31st if no run began.
        case Phase::Starting:
            if (running) {
                ++m_runsStarted;
                m_phase = Phase::Running;
            } else if (++m_framesPressed > PRESS_RETRY_FRAMES) {
                // The press did not start the run (the screen was not ready): try again.
                Release(input);
                m_phase = Phase::Waiting;
            }
            return;
        case Phase::Running:
            if (!running) {
                Release(input);
                m_phase = Phase::Waiting;
                return;
            }
            Steer(world, input);
            return;
    }
}

void AutoplayBot::Wait(Engine::World& world, Engine::PointerInput& input) {
    if (m_tapping) {
        Release(input);  // a tap: down one frame, up the next
        // The cooldown starts at the lift: with 30 set here, the next 30 calls only count down,
        // and looking resumes after them.
        m_tapCooldown = TAP_COOLDOWN_FRAMES;
        return;
    }
    Release(input);  // a finger still down from the last run
    if (m_tapCooldown > 0) {
        --m_tapCooldown;
        return;
    }
    // Screens change at a human pace: looking a few times a second is enough.
    if (++m_framesWaited % LOOK_EVERY_FRAMES != 0) return;
    // Bound by position: the names must follow the order of the types in m_screens.
    const auto [surfaces, buttons, lifeCycleScreens, modelSpawns, consents, ratings] = m_screens.Sort(world);
    if (AnswerPopUps(world, input, consents, ratings)) return;
    const ZBGameplay::GameManager* session = Session();
    if (!session || session->GameRunning()) return;
    // With a stage loaded only a touch surface is pressed; if none can be, the bot looks again
    // later and does not fall through to the buttons.
    if (session->LevelLoaded()) {
        if (const std::optional<Engine::Vector2> point = TouchSurfacePoint(world, surfaces)) {
            Press(input, *point);
            m_phase = Phase::Starting;
        }
        return;
    }
    // Between stages: the screens ask for a button (the next stage, the next life).
    const ZBGameplay::LifeCycleScreen* lifeCycle = lifeCycleScreens.empty() ? nullptr : lifeCycleScreens.front();
    // Called even without such a screen, since that is what resets its two clocks.
    if (!LifeCycleSeen(world, lifeCycle, modelSpawns)) return;
    if (const std::optional<Engine::Vector2> point = ButtonPoint(world, buttons)) {
        Press(input, *point);
        m_tapping = true;
        ++m_buttonTaps;
    }
}

void AutoplayBot::Tap(Engine::PointerInput& input, Engine::Vector2 at) {
    Press(input, at);
    m_tapping = true;
    ++m_popUpTaps;
}

// Consent goes before rating, and at most one control is tapped per look. True comes back even
// when nothing could be tapped, which keeps Wait off the screens behind the pop-up.
bool AutoplayBot::AnswerPopUps(Engine::World& world, Engine::PointerInput& input,
                               const std::vector<ZBGDPR::PopUpGDPR*>& consents,
                               const std::vector<ZBRating::RatePopUp*>& ratings) {
    if (ZBGDPR::PopUpGDPR* consent = consents.empty() ? nullptr : consents.front()) {
        if (consent->IsClosing()) return true;
        const Engine::Button* control = nullptr;
        // The answer spans several looks: a shown revoke group has its button pressed first, then
        // the box is pressed while it is unticked, and m_ok once the tick shows.
        if (consent->m_revokeGroup && consent->m_revokeGroup->ActiveInHierarchy()) {
            control = consent->m_revokeGroup->GetComponentInChildren<Engine::Button>();
        } else if (!consent->TickShown() && consent->m_tick) {
            const Engine::Transform* box = consent->m_tick->GetTransform().Parent();
            control = box ? box->GetGameObject().GetComponent<Engine::Button>() : nullptr;
        } else {
            control = consent->m_ok.Get();
        }
        if (control) {
            if (const std::optional<Engine::Vector2> point = PressablePoint(world, *control)) Tap(input, *point);
        }
        return true;
    }
    if (ZBRating::RatePopUp* rating = ratings.empty() ? nullptr : ratings.front()) {
        if (rating->IsClosing()) return true;
        if (rating->LeftFeedback()) {
            world.SetApplicationPaused(true);  // off to the store page
            m_awayInStore = true;
            return true;
        }
        const Engine::Component* control = nullptr;
        // A star first, then the confirm button once Rated holds. In between, with a rating set
        // but Rated still false, no control is chosen and the bot waits.
        if (!rating->Rated() && rating->Rating() == 0) {
            const int stars = std::clamp(m_strategy->StarRating(), 1, static_cast<int>(rating->m_stars.size()));
            if (stars > 0) control = rating->m_stars[static_cast<std::size_t>(stars - 1)].Get();
        } else if (rating->Rated() && rating->m_button && rating->m_button->IsInteractable()) {
            control = rating->m_button.Get();
        }
        if (control) {
            if (const std::optional<Engine::Vector2> point = PressablePoint(world, *control)) Tap(input, *point);
        }
        return true;
    }
    return false;
}

bool AutoplayBot::LifeCycleSeen(const Engine::World& world, const ZBGameplay::LifeCycleScreen* screen,
                                const std::vector<ZBGameplay::LifeCycleModelSpawn*>& modelSpawns) {
    if (!screen) {
        m_lifeCycleScreenSince.reset();
        m_lifeCycleModelsSince.reset();
        return true;
    }
    const double now = world.Time().UnscaledTimeAsDouble();
    if (!m_lifeCycleScreenSince) m_lifeCycleScreenSince = now;
    if (!m_lifeCycleModelsSince) {
        for (const ZBGameplay::LifeCycleModelSpawn* stage : modelSpawns) {
            if (stage->SpawnedModel()) {
                m_lifeCycleModelsSince = now;
                break;
            }
        }
    }
    // Screen seen at 10.0 s: with models at 12.0 the wait ends at 13.0, without any at 15.0.
    // Models first seen at 14.8 move the end to 15.8, past the give-up time.
    if (m_lifeCycleModelsSince) return now - *m_lifeCycleModelsSince >= LIFE_CYCLE_LOOK_SECONDS;
    return now - *m_lifeCycleScreenSince >= LIFE_CYCLE_GIVE_UP_SECONDS;
}

void AutoplayBot::Steer(Engine::World& world, Engine::PointerInput& input) {
    const ZBGameplay::PlayerController* runner = Runner();
    if (!runner || !runner->CanUseInput()) return;
    const std::optional<float> target = m_strategy->TargetOffset(world, *runner);
    if (!target) return;  // hold still
    const float error = *target - runner->MovementDirection().x;
    if (std::fabs(error) < STEER_TOLERANCE) return;

    // The press that started the run went with the start screen: grip the game's surface.
    // A lift and a press queued together reach the game a frame apart, so a fresh grip
    // gets a few frames to arrive before it counts as lost.
    if (!ZBGameplay::TouchArea::Pressed()) {
        if (m_fingerDown && ++m_framesPressed <= GRIP_FRAMES) return;
        Release(input);
        // Index 0 is the TouchArea list of m_screens. If no surface can be pressed the finger
        // stays up, and the next call that still needs to steer tries again.
        const auto surfaces = std::get<0>(m_screens.Sort(world));
        if (const std::optional<Engine::Vector2> point = TouchSurfacePoint(world, surfaces)) Press(input, *point);
        return;
    }
    const ZBGameplay::OffsetControl* drag = runner->GetOffsetControl();
    const float factor = drag && drag->Factor() != 0.0f ? drag->Factor() : 1.0f;
    const float width = input.ScreenSize().x;
    // The wanted offset moves against the finger: dx = -error / factor screen widths.
    const float x = m_finger.x - error / factor * width;
    if (x < 0.0f || x > width) {
        Release(input);  // out of room: a fresh grip next frame
        return;
    }
    // The new place is stored because the next drag and the lift both start from it; y does not
    // change during a drag.
    m_finger.x = x;
    input.Move(0, m_finger);
}

}  // namespace LifepathApp
