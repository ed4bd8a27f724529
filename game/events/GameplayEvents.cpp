/*
 * Defines the hub's events and the Send functions that raise them, each passing its arguments
 * straight to Raise on one event. Handlers finish before the Send call returns, so a sender must
 * bring its own state up to date first: GameManager::StageComplete clears its run flags, completes
 * the stage and calls Save before it sends.
 */
#include "game/events/GameplayEvents.h"

namespace ZBGameplay {

// The lists are the hub's own process-wide state.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
constinit GameplayEvents::Event<GameplayEvents::FloatFloatDelegate> GameplayEvents::MoralityChangedEvent;
// As for the whole list, constinit makes the compiler reject an initialiser that needs run-time
// work, so the events are ready before any dynamic initialisation and another static's constructor
// can already subscribe.
constinit GameplayEvents::Event<GameplayEvents::BasicDelegate> GameplayEvents::GateReachedEvent;
constinit GameplayEvents::Event<GameplayEvents::StringDelegate> GameplayEvents::NewQuestionEvent;
constinit GameplayEvents::Event<GameplayEvents::BasicDelegate> GameplayEvents::CamTransitionTriggeredEvent;
constinit GameplayEvents::Event<GameplayEvents::BasicDelegate> GameplayEvents::MoralityBarAnimFinishedEvent;
constinit GameplayEvents::Event<GameplayEvents::BasicDelegate> GameplayEvents::ShowNewJobEvent;
constinit GameplayEvents::Event<GameplayEvents::BasicDelegate> GameplayEvents::LifeCycleSequenceFinishedEvent;
constinit GameplayEvents::Event<GameplayEvents::BasicDelegate> GameplayEvents::LevelComplete;
constinit GameplayEvents::Event<GameplayEvents::BasicDelegate> GameplayEvents::StageComplete;
constinit GameplayEvents::Event<GameplayEvents::BasicDelegate> GameplayEvents::GameOver;
constinit GameplayEvents::Event<GameplayEvents::BasicDelegate> GameplayEvents::RestartedGame;
constinit GameplayEvents::Event<GameplayEvents::BasicDelegate> GameplayEvents::GameStarted;
constinit GameplayEvents::Event<GameplayEvents::BasicDelegate> GameplayEvents::LevelGeneratedEvent;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

void GameplayEvents::SendMoralityChangedEvent(float increment, float finalMorality) {
    // Both arguments are floats, so swapping them compiles silently. A change from 0.25 to 0.5 is
    // sent as (0.25, 0.5).
    MoralityChangedEvent.Raise(increment, finalMorality);
}
void GameplayEvents::SendGateReachedEvent() {
    GateReachedEvent.Raise();
}
void GameplayEvents::SendNewQuestionEvent(const std::string& question) {
    // Handlers receive a reference to the caller's string; one that needs the text later has to
    // copy it.
    NewQuestionEvent.Raise(question);
}
void GameplayEvents::SendCamTransitionTriggeredEvent() {
    CamTransitionTriggeredEvent.Raise();
}
void GameplayEvents::SendMoralityBarAnimFinishedEvent() {
    MoralityBarAnimFinishedEvent.Raise();
}
void GameplayEvents::SendShowNewJobEvent() {
    ShowNewJobEvent.Raise();
}
void GameplayEvents::SendLifeCycleSequenceFinishedEvent() {
    LifeCycleSequenceFinishedEvent.Raise();
}
void GameplayEvents::SendLevelCompleteEvent() {
    LevelComplete.Raise();
}
void GameplayEvents::SendStageCompleteEvent() {
    StageComplete.Raise();
}
void GameplayEvents::SendGameOverEvent() {
    // GameManager::GameOver sends this after switching the screen and calling FailStage, but
    // leaves its run flags set until Restart.
    GameOver.Raise();
}
void GameplayEvents::SendRestartGameEvent() {
    // Sent by GameManager::Restart before it unloads the stage, so handlers can still reach the
    // old objects but should let go of them here.
    RestartedGame.Raise();
}
void GameplayEvents::SendGameStartedEvent() {
    GameStarted.Raise();
}
void GameplayEvents::SendLevelGeneratedEvent() {
    // GameManager::OnStageLoaded sends this after stitching the path and trying to spawn the
    // runner, even when the stage turned out to be unplayable. Handlers therefore cannot assume
    // that a path or a runner exists.
    LevelGeneratedEvent.Raise();
}

}  // namespace ZBGameplay
