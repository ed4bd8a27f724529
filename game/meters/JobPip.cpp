/*
 * Shows one life stage's job as an icon and marks the stage being played. The highlight is set in
 * Start, while the icon is set there and again after each generated level.
 */
#include "game/meters/JobPip.h"

#include "game/events/GameplayEvents.h"
#include "game/flow/LevelManager.h"
#include "game/meters/JobState.h"

namespace ZBGameplay {

void JobPip::Awake() {
    m_onLevelGenerated = GameplayEvents::LevelGeneratedEvent.Add(this, &JobPip::OnLevelGenerated);
}

void JobPip::Start() {
    UpdateHighlight();
    SetIconSprite();
}

void JobPip::UpdateHighlight() {
    if (m_highlight) m_highlight->SetEnabled(LevelManager::Instance()->currentStageType() == m_pipStageType);
}

void JobPip::SetIconSprite() {
    const auto index = static_cast<std::size_t>(StagePosition(m_pipStageType));
    const std::vector<std::string> history = JobState::JobHistory();
    const JobNode* node = nullptr;
    // The history is indexed by stage position, so position 2 needs at least three entries. A
    // shorter history or an id the tree does not know falls back to the job remembered in
    // m_jobNode.
    if (index < history.size() && (node = JobState::FindJob(history[index]))) {
        m_jobNode = node->ID();
    } else if (!m_jobNode.empty()) {
        node = JobState::FindJob(m_jobNode);
    }
    if (!node || !m_icon) return;
    m_icon->SetSprite(node->sprite);
    m_icon->SetEnabled(true);  // a stage not reached yet shows its empty slot
}

void JobPip::OnLevelGenerated() {
    SetIconSprite();
}

}  // namespace ZBGameplay
