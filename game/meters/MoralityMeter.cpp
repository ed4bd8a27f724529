#include "game/meters/MoralityMeter.h"

#include "game/events/GameplayEvents.h"
#include "game/meters/JobState.h"

namespace ZBGameplay {

void MoralityMeter::Awake() {
    m_onMoralityChanged = GameplayEvents::MoralityChangedEvent.Add(this, &MoralityMeter::OnMoralityChanged);
}

void MoralityMeter::Start() {
    TakeMeterHalfWidth();
    UpdateMoralityMeter(JobState::RunnerMorality(), false);
    // The middle mark stands for the neutral path, which only three-way jobs have.
    if (m_neutralMoralityPip) m_neutralMoralityPip->SetEnabled(JobState::NumPaths(JobState::RunnerCurrentJob()) == 3);
}

void MoralityMeter::OnMoralityChanged(float, float finalMorality) {
    UpdateMoralityMeter(finalMorality, true);
}

}  // namespace ZBGameplay
