/*
 * Looks up the job id at the stage's position in the history and shows its localised name.
 */
#include "game/screens/LifeCycleModelText.h"

#include "engine/log/Log.h"
#include "game/meters/JobState.h"
#include "game/screens/JobDisplayName.h"

namespace ZBGameplay {

void LifeCycleModelText::Start() {
    const auto index = static_cast<std::size_t>(StagePosition(m_stageType));
    const std::vector<std::string> history = JobState::TempJobHistory();
    // Checked before indexing: a history of three entries serves positions 0 to 2 only.
    if (index >= history.size()) {
        Engine::Log::Error("LifeCycleModelText", "Model not found - Cannot set life cycle model text");
        return;
    }
    if (m_jobText) m_jobText->SetText(LocalisedJobName(history[index]));
}

}  // namespace ZBGameplay
