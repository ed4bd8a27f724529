#pragma once
// Scrubs a stage's mood timeline to the runner's morality. The timeline runs from the
// most immoral look (time 0) to the most moral one (its end); the controller never
// plays it, it eases the time towards duration x normalised morality every frame and
// evaluates it there, so the mood drifts rather than jumps after a gate.
//
// Lives on the stage's mood object next to the PlayableDirector it scrubs; any other
// directors below it (nested timelines) are reset to their start and left to the
// nested-timeline tracks.
//
// Content: {"type": "LevelTimelineController", "m_timelinePlayer": {"ref": 1, "component": "PlayableDirector"},
//           "m_moralityNormalised": 0.5, "m_transitionLerp": 0.5, "m_updateInEditMode": true}

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class PlayableDirector;
}

namespace ZBGameplay {

class LevelTimelineController : public Engine::Component {
public:
    // Every director in the hierarchy: hold the last frame, manual updates, time 0,
    // evaluated. Then the own director goes to the time of the current morality.
    void ResetTimelines();

    void Awake() override;
    void Start() override;
    void Update() override;

    // The time the scrub is heading for: duration x m_moralityNormalised.
    double TargetTime() const;
    // A life ends here: the mood heads for its hellish start or its heavenly end, at
    // ENDING_TRANSITION_LERP, whatever the morality does from now on.
    void MoveToEnding(bool hell);

    // Fast enough that most of the way is covered while the ending plays (~3 s).
    static constexpr float ENDING_TRANSITION_LERP = 1.5f;

    Engine::Ref<Engine::PlayableDirector> m_timelinePlayer;  // defaults to the one on this object
    float m_moralityNormalised = 0.5f;                       // morality -1..1 mapped onto 0..1
    float m_transitionLerp = 0.5f;                           // share of the remaining way per second
    // Kept for authored content; there is no authoring mode at run time, so the scrub
    // always runs while the component updates.
    bool m_updateInEditMode = true;

private:
    void GameplayEventsOnMoralityChangedEvent(float increment, float finalmorality);

    Engine::Subscription m_onMoralityChanged;  // from Start on
    bool m_ending = false;
};

}  // namespace ZBGameplay
