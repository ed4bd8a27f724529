#include "game/meters/MoralityJobPip.h"

#include <algorithm>

#include "game/events/GameplayEvents.h"
#include "game/flow/GameManager.h"
#include "game/meters/JobState.h"
#include "game/morality/PlayerMorality.h"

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
    // The side is the link the stage end would take: the same arithmetic, not a second
    // set of thresholds (0.33 against 1/3 would light one job and pick another).
    if (numPaths != 2 && numPaths != 3) return std::nullopt;
    const std::optional<std::int32_t> link = PlayerMorality::ChooseConnection(morality, PossibleConnections(numPaths));
    if (!link || *link < 0 || *link > static_cast<std::int32_t>(MoralityType::NEGATIVE)) return std::nullopt;
    return static_cast<MoralityType>(*link);
}

void MoralityJobPip::Awake() {
    UpdateHighlightAndIcon(MoralityType::NEUTRAL);
    m_onMoralityChanged = GameplayEvents::MoralityChangedEvent.Add(this, &MoralityJobPip::OnMoralityChanged);
}

void MoralityJobPip::Start() {
    // A level-complete bar appears after the stage's last change: no event will tell it
    // the side the stage ended on, so it reads the runner's final morality.
    if (!m_isLvlComplete) return;
    const std::optional<MoralityType> side =
        SideForMorality(JobState::RunnerMorality(), JobState::NumPaths(JobState::RunnerCurrentJob()));
    // Only the highlight: the icons were set when created, and the bar may be holding a
    // new job's icon back for its pop-in.
    if (side && m_highlight) m_highlight->SetEnabled(*side == m_moralityType);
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
