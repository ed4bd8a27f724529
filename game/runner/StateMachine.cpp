/*
 * Keeps four hook lists indexed by state number and switches state only inside Update, so a
 * request made anywhere else just waits there. The machine starts in NO_STATE, and the first
 * Update after a SetState enters the first state. FixedUpdate runs the current state's hook but
 * never switches.
 */
#include "game/runner/StateMachine.h"

#include <cassert>
#include <string>
#include <utility>

#include "engine/log/Log.h"

namespace ZBGameplay {
namespace {

constexpr std::string_view kTag = "StateMachine";

// The range check also covers NO_STATE (-1), so the first transition has no exit hook to run and
// an Update before any request does nothing here.
void Run(const std::vector<StateMachine::Callback>& hooks, std::int32_t state) {
    if (state < 0 || state >= static_cast<std::int32_t>(hooks.size())) return;
    if (const StateMachine::Callback& hook = hooks[static_cast<std::size_t>(state)]) hook();
}

}  // namespace

StateMachine::StateMachine(std::int32_t nStates) : StateMachine(nStates, false) {}

StateMachine::StateMachine(std::int32_t nStates, bool debug) : m_debug(debug) {
    assert(nStates > 0 && "StateMachine: needs at least one state");
    const auto count = static_cast<std::size_t>(nStates > 0 ? nStates : 0);
    m_onEnterFunc.resize(count);
    m_onExitFunc.resize(count);
    m_onUpdateFunc.resize(count);
    m_onFixedUpdateFunc.resize(count);
}

bool StateMachine::CheckState(std::int32_t state) const {
    const bool valid = state >= 0 && state < StateCount();
    assert(valid && "StateMachine: state number out of range");
    return valid;
}

void StateMachine::RegisterState(std::int32_t state, Callback OnEnter, Callback OnUpdate, Callback OnExit,
                                 Callback OnFixedUpdate) {
    if (!CheckState(state)) return;
    const auto index = static_cast<std::size_t>(state);
    m_onEnterFunc[index] = std::move(OnEnter);
    m_onUpdateFunc[index] = std::move(OnUpdate);
    m_onExitFunc[index] = std::move(OnExit);
    m_onFixedUpdateFunc[index] = std::move(OnFixedUpdate);
}

void StateMachine::SetState(std::int32_t state) {
    if (!CheckState(state)) return;
    if (m_debug) {
        Engine::Log::Info(
            kTag, "requested state " + std::to_string(state) + " (current " + std::to_string(m_currentState) + ")");
    }
    // The last request wins. In state 1, SetState(2) followed by SetState(1) before the next
    // Update cancels the change, and requesting the current state does not enter it again.
    m_NextState = state;
}

void StateMachine::Update(float deltaTime) {
    // Added before the switch, so an exit hook still sees the full time including this frame,
    // while the enter hook and the first update hook see 0.
    m_time += deltaTime;
    if (m_NextState != m_currentState) {
        // Copied before the exit hook runs: if that hook requests state 3 during a change from 1
        // to 2, state 2 is still entered now and 3 on the next Update.
        const std::int32_t next = m_NextState;
        Run(m_onExitFunc, m_currentState);
        m_lastState = m_currentState;
        m_currentState = next;
        if (m_debug) {
            Engine::Log::Info(kTag, "state " + std::to_string(m_lastState) + " -> " + std::to_string(m_currentState));
        }
        m_time = 0.0f;
        m_timeFixed = 0.0f;
        // A request made by the enter hook stays pending for the next Update.
        Run(m_onEnterFunc, m_currentState);
    }
    Run(m_onUpdateFunc, m_currentState);
}

void StateMachine::FixedUpdate(float fixedDeltaTime) {
    m_timeFixed += fixedDeltaTime;
    Run(m_onFixedUpdateFunc, m_currentState);
}

}  // namespace ZBGameplay
