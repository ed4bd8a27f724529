/*
 * Turns a pair of gameplay events into one printed line per finished stage: the start event
 * composes the text and keeps it, the completion event prints it, clears it and counts the stage.
 */
#include "app/client/StageReport.h"

#include <fmt/format.h>

#include "game/config/StageType.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/LevelManager.h"
#include "game/progress/GameProgressManager.h"

namespace LifepathApp {
namespace {

const char* StageName(ZBGameplay::StageType type) {
    switch (type) {
        case ZBGameplay::StageType::BABY:
            return "BABY";
        case ZBGameplay::StageType::CHILD:
            return "CHILD";
        case ZBGameplay::StageType::TEEN:
            return "TEEN";
        case ZBGameplay::StageType::ADULT:
            return "ADULT";
        case ZBGameplay::StageType::PENSIONER:
            return "PENSIONER";
    }
    // Reached only by a value outside the named stages.
    return "UNKNOWN";
}

}  // namespace

StageReport::StageReport(std::FILE* out) : m_out(out) {
    ZBGameplay::GameplayEvents::GameStarted.Add(this, &StageReport::OnGameStarted);
    ZBGameplay::GameplayEvents::StageComplete.Add(this, &StageReport::OnStageComplete);
}

// The same object and method pairs as in the constructor are removed, so the events do not call an
// object that is gone.
StageReport::~StageReport() {
    ZBGameplay::GameplayEvents::GameStarted.Remove(this, &StageReport::OnGameStarted);
    ZBGameplay::GameplayEvents::StageComplete.Remove(this, &StageReport::OnStageComplete);
}

// The counters advance when a stage completes, so the stage is read when it starts.
void StageReport::OnGameStarted() {
    const ZBGameplay::StageType type = ZBGameplay::LevelManager::Exist()
                                           ? ZBGameplay::LevelManager::Instance()->currentStageType()
                                           : ZBGameplay::StageType::BABY;
    // Both counters run from 0, so level 0 and stage 2 read "stage 1.3".
    m_pending = fmt::format("stage {}.{} {}", ZBGameplay::GameProgressManager::CurrentLevel() + 1,
                            ZBGameplay::GameProgressManager::CurrentStage() + 1, StageName(type));
}

void StageReport::OnStageComplete() {
    // A completion without a start before it, or a second one in a row, prints and counts nothing.
    if (m_pending.empty()) return;
    std::fprintf(m_out, "%s finished\n", m_pending.c_str());
    // Flushed per line, so a reader on a pipe sees each stage as it ends.
    std::fflush(m_out);
    m_pending.clear();
    ++m_stagesFinished;
}

}  // namespace LifepathApp
