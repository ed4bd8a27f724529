#include "game/meters/MoralityJobPip.h"

#include <algorithm>

#include "game/events/GameplayEvents.h"
#include "game/flow/GameManager.h"
#include "game/meters/JobState.h"

namespace ZBGameplay {
namespace {
// The links a job with `numPaths` paths can take, in the session controller's order.
std::vector<std::int32_t> PossibleConnections(int numPaths) {
    if (GameManager::Exist()) return GameManager::Instance()->GetPossibleJobPathsList(numPaths);
    if (numPaths == 3) return {2, 1, 0};
    if (numPaths == 2) return {2, 0};
    return {};
}
}  // namespace

std::optional<MoralityType> MoralityJobPip::SideForMorality(float morality, int numPaths) {
    if (numPaths == 3) {
        if (morality <= -THIRD_OF_ONE) return MoralityType::NEGATIVE;
        if (morality < THIRD_OF_ONE) return MoralityType::NEUTRAL;
        return MoralityType::POSITIVE;
    }
    if (numPaths == 2) return morality <= 0.0f ? MoralityType::NEGATIVE : MoralityType::POSITIVE;
    return std::nullopt;
}

void MoralityJobPip::Awake() {
    UpdateHighlightAndIcon(MoralityType::NEUTRAL);
    m_onMoralityChanged = GameplayEvents::MoralityChangedEvent.Add(this, &MoralityJobPip::OnMoralityChanged);
}

void MoralityJobPip::OnMoralityChanged(float, float finalMorality) {
    const std::optional<MoralityType> side =
        SideForMorality(finalMorality, JobState::NumPaths(JobState::RunnerCurrentJob()));
    if (side) UpdateHighlightAndIcon(*side);
}

std::string MoralityJobPip::CurrentNodeId() {
    if (m_isLvlComplete) {
        const JobNode* node = JobState::RunnerCurrentJob();
        m_currentNode = node ? node->ID() : std::string{};
    } else {
        m_currentNode = JobState::SavedCurrentJob();
    }
    return m_currentNode;
}

void MoralityJobPip::UpdateHighlightAndIcon(MoralityType type) {
    if (m_highlight) m_highlight->SetEnabled(type == m_moralityType);

    const JobNode* node = JobState::FindJob(CurrentNodeId());
    if (!node) return;
    const int numPaths = JobState::NumPaths(node);
    // A two-way job has no neutral link: its pip shows nothing at all.
    if (numPaths == 2 && m_moralityType == MoralityType::NEUTRAL) HideAll();
    if (numPaths == 0) return;

    const std::vector<std::int32_t> possible = PossibleConnections(numPaths);
    const auto index = static_cast<std::int32_t>(m_moralityType);
    if (std::find(possible.begin(), possible.end(), index) == possible.end()) return;

    const JobNode* target = JobState::FindJob(node->Connection(index));
    if (!target || !JobState::WasEncountered(target->ID())) return;
    ShowPip();
    if (m_icon) m_icon->SetSprite(target->sprite);
}

void MoralityJobPip::ShowPip() {
    if (m_icon) m_icon->SetEnabled(true);
    if (m_defaultIcon) m_defaultIcon->SetEnabled(false);
}

void MoralityJobPip::HideJobPip() {
    if (m_icon) m_icon->SetEnabled(false);
    if (m_defaultIcon) m_defaultIcon->SetEnabled(true);
}

void MoralityJobPip::HideAll() {
    if (m_icon) m_icon->SetEnabled(false);
    if (m_defaultIcon) m_defaultIcon->SetEnabled(false);
}

}  // namespace ZBGameplay
