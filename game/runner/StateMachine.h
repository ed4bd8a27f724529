#pragma once
// A small state machine of numbered states with enter, update, exit and fixed-update
// hooks per state. Requests wait for the owner's next Update:
//
//   SetState(s)   only records s as the requested state
//   Update(dt)    adds dt to the state time; if a different state was requested, runs
//                 the current state's exit hook, enters the requested one (its enter
//                 hook, state time back to 0), then runs the update hook of the state
//                 now current, all in this call
//
// A state requested from inside an enter hook is therefore entered on the next Update.
// IsState compares with the current state, never with the requested one. Missing hooks
// are skipped. A state number outside [0, number of states) is a programming error.

#include <cstdint>
#include <functional>
#include <vector>

namespace ZBGameplay {

class StateMachine {
public:
    using Callback = std::function<void()>;
    static constexpr std::int32_t NO_STATE = -1;

    explicit StateMachine(std::int32_t nStates);
    StateMachine(std::int32_t nStates, bool debug);

    void RegisterState(std::int32_t state, Callback OnEnter, Callback OnUpdate = {}, Callback OnExit = {},
                       Callback OnFixedUpdate = {});
    void SetState(std::int32_t state);
    bool IsState(std::int32_t state) const { return m_currentState == state; }

    std::int32_t GetState() const { return m_currentState; }
    std::int32_t GetLastState() const { return m_lastState; }
    // The state asked for by the last SetState; the current one once it was entered.
    std::int32_t GetRequestedState() const { return m_NextState; }
    // Seconds spent in the current state, in frame time and in physics time.
    float GetStateTime() const { return m_time; }
    float GetStateTimeFixed() const { return m_timeFixed; }
    std::int32_t StateCount() const { return static_cast<std::int32_t>(m_onEnterFunc.size()); }

    // Called by the owner every frame with the frame time.
    void Update(float deltaTime);
    // Called by the owner every physics step with the step time.
    void FixedUpdate(float fixedDeltaTime);

    bool Debug() const { return m_debug; }
    void SetDebug(bool debug) { m_debug = debug; }

private:
    bool CheckState(std::int32_t state) const;

    std::int32_t m_currentState = NO_STATE;
    std::int32_t m_NextState = NO_STATE;
    std::int32_t m_lastState = NO_STATE;
    bool m_debug = false;
    std::vector<Callback> m_onEnterFunc;
    std::vector<Callback> m_onExitFunc;
    std::vector<Callback> m_onUpdateFunc;
    std::vector<Callback> m_onFixedUpdateFunc;
    float m_time = 0.0f;
    float m_timeFixed = 0.0f;
};

}  // namespace ZBGameplay
