/*
 * Eases a manually driven timeline towards a time derived from the normalised morality. Awake
 * finds the director, and Start resets the timelines before it subscribes to morality changes.
 * From then on the event handler and MoveToEnding only move the goal, while Update advances the
 * time and evaluates the director.
 */
#include "game/timeline/LevelTimelineController.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/math/MathUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/world/World.h"
#include "game/events/GameplayEvents.h"

namespace ZBGameplay {

void LevelTimelineController::Awake() {
    if (!m_timelinePlayer)
        m_timelinePlayer = Engine::Ref<Engine::PlayableDirector>(GetComponent<Engine::PlayableDirector>());
    if (!m_timelinePlayer)
        Engine::Log::Error(
            "Timeline", "LevelTimelineController on '" + Name() + "' has no PlayableDirector; the mood stays as it is");
}

void LevelTimelineController::Start() {
    ResetTimelines();
    m_onMoralityChanged =
        GameplayEvents::MoralityChangedEvent.Add(this, &LevelTimelineController::GameplayEventsOnMoralityChangedEvent);
}

void LevelTimelineController::ResetTimelines() {
    for (Engine::PlayableDirector* director : GetComponentsInChildren<Engine::PlayableDirector>(true)) {
        director->SetExtrapolationMode(Engine::DirectorWrapMode::Hold);
        director->SetTimeUpdateMode(Engine::DirectorUpdateMode::Manual);
        director->SetTime(0.0);
        director->Evaluate();
    }
    // This has to follow the loop, which sets the directors it finds to time 0 and may include
    // this one.
    Engine::PlayableDirector* player = m_timelinePlayer.Get();
    if (!player) return;
    player->SetTimeUpdateMode(Engine::DirectorUpdateMode::Manual);
    player->SetTime(TargetTime());
    // Show the current mood at once rather than the hellish start until the first frame.
    player->Evaluate();
}

double LevelTimelineController::TargetTime() const {
    const Engine::PlayableDirector* player = m_timelinePlayer.Get();
    return player ? player->Duration() * static_cast<double>(m_moralityNormalised) : 0.0;
}

void LevelTimelineController::Update() {
    Engine::PlayableDirector* player = m_timelinePlayer.Get();
    if (!player) return;
    const double frameTime = GetWorld().Time().DeltaTime();
    // A share above 1 would overshoot the target and swing round it on long frames.
    const double share = std::clamp(static_cast<double>(m_transitionLerp) * frameTime, 0.0, 1.0);
    const double time = player->Time();
    // With a rate of 0.5 and a 0.02 s frame the share is 0.01, so a time of 2 s heading for 5 s
    // becomes 2.03 s.
    player->SetTime(time + (TargetTime() - time) * share);
    player->Evaluate();
}

void LevelTimelineController::GameplayEventsOnMoralityChangedEvent(float, float finalmorality) {
    // Once an ending is under way, later morality events must not pull the goal away from it.
    if (m_ending) return;
    // A morality of 0 gives 0.5, the middle of the timeline; 0.5 gives 0.75.
    m_moralityNormalised = Engine::InverseLerp(-1.0f, 1.0f, finalmorality);
}

void LevelTimelineController::MoveToEnding(bool hell) {
    m_ending = true;
    m_moralityNormalised = hell ? 0.0f : 1.0f;
    // Taking the larger rate means an ending never slows a timeline already set to move faster.
    m_transitionLerp = std::max(m_transitionLerp, ENDING_TRANSITION_LERP);
}

}  // namespace ZBGameplay
