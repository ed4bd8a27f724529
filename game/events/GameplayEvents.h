#pragma once
// The hub through which the parts of a run tell each other what happened: the
// session controller, the runner, the screens and the end-of-stage sequence raise
// these events and nobody holds a reference to the listeners.
//
// Subscribe when created (or enabled) and keep the subscription as a member, so it
// goes with the listener: `m_onX = GameplayEvents::X.Add(this, &T::OnX);` (reset it
// in OnDisable where the listening follows the enabled state). The plain
// Add(this, &T::OnX) / Remove(this, &T::OnX) pair works too. The hub does not keep
// its subscribers alive. Handlers run synchronously in subscription order; raising
// belongs to the main thread, subscribing is safe from any thread.

#include <cstdint>
#include <string>

#include "engine/events/Event.h"

namespace ZBGameplay {

class GameplayEvents {
    template <typename Signature>
    struct EventFor;
    template <typename... Args>
    struct EventFor<void(Args...)> {
        using type = Engine::Event<Args...>;
    };

public:
    GameplayEvents() = delete;

    using BasicDelegate = void();
    using FloatFloatDelegate = void(float increment, float finalMorality);
    using StringDelegate = void(const std::string& text);
    // Declared for listeners' use; no event of the hub carries them.
    using IntDelegate = void(std::int32_t integer);
    using BoolDelegate = void(bool boolean);
    using FloatDelegate = void(float floatValue);
    using LongDelegate = void(std::int64_t longInteger);

    template <typename Signature>
    using Event = typename EventFor<Signature>::type;

    // NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): the game's event hub
    static Event<FloatFloatDelegate> MoralityChangedEvent;
    static Event<BasicDelegate> GateReachedEvent;
    static Event<StringDelegate> NewQuestionEvent;
    static Event<BasicDelegate> CamTransitionTriggeredEvent;
    static Event<BasicDelegate> MoralityBarAnimFinishedEvent;
    static Event<BasicDelegate> ShowNewJobEvent;
    static Event<BasicDelegate> LifeCycleSequenceFinishedEvent;
    static Event<BasicDelegate> LevelComplete;
    static Event<BasicDelegate> StageComplete;
    static Event<BasicDelegate> GameOver;
    static Event<BasicDelegate> RestartedGame;
    static Event<BasicDelegate> GameStarted;
    static Event<BasicDelegate> LevelGeneratedEvent;
    // NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

    // `finalMorality` is the new, clamped morality; `increment` the change applied.
    static void SendMoralityChangedEvent(float increment, float finalMorality);
    static void SendGateReachedEvent();
    // An empty text clears the question box.
    static void SendNewQuestionEvent(const std::string& question);
    static void SendCamTransitionTriggeredEvent();
    static void SendMoralityBarAnimFinishedEvent();
    static void SendShowNewJobEvent();
    static void SendLifeCycleSequenceFinishedEvent();
    static void SendLevelCompleteEvent();
    static void SendStageCompleteEvent();
    static void SendGameOverEvent();
    static void SendRestartGameEvent();
    static void SendGameStartedEvent();
    static void SendLevelGeneratedEvent();
};

}  // namespace ZBGameplay
