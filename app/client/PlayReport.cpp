/*
 * Builds a line for each finished stage and life and holds it back until the save behind it is on
 * disk. The stage's start stores the first half of its line, its completion adds the results and
 * queues it, and printing takes lines from the front of the queue. PrintSaved has to be called
 * again later, as a line whose flush is still running when queued does not print by itself.
 */
#include "app/client/PlayReport.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
#include <optional>

#include "engine/prefs/PreferenceStore.h"
#include "game/config/StageType.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayerManager.h"
#include "game/meters/JobState.h"
#include "game/progress/GameProgressManager.h"
#include "game/runner/PlayerController.h"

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
    return "UNKNOWN";
}

const ZBGameplay::PlayerController* Runner() {
    if (!ZBGameplay::PlayerManager::Exist()) return nullptr;
    return ZBGameplay::PlayerManager::Instance()->PlayerController();
}

}  // namespace

PlayReport::PlayReport(std::FILE* out, const Engine::PreferenceStore* saves) : m_out(out), m_saves(saves) {
    m_onGameStarted = ZBGameplay::GameplayEvents::GameStarted.Add(this, &PlayReport::OnGameStarted);
    m_onStageComplete = ZBGameplay::GameplayEvents::StageComplete.Add(this, &PlayReport::OnStageComplete);
    m_onLifeCycleSequenceFinished =
        ZBGameplay::GameplayEvents::LifeCycleSequenceFinishedEvent.Add(this, &PlayReport::OnLifeCycleSequenceFinished);
}

void PlayReport::Queue(std::string line) {
    // The line takes the number of flushes handed over so far. With 7 handed over and 5 finished
    // it waits for 7; without a store both counts are 0 and it prints at once.
    m_lines.push_back(Line{std::move(line), m_saves ? m_saves->FlushesHandedOver() : 0});
    PrintSaved();
}

void PlayReport::PrintSaved() {
    const std::uint64_t finished = m_saves ? m_saves->FlushesFinished() : 0;
    bool printed = false;
    // Stopping at the first line still waiting keeps the output in order.
    while (!m_lines.empty() && m_lines.front().flush <= finished) {
        std::fprintf(m_out, "%s\n", m_lines.front().text.c_str());
        m_lines.pop_front();
        printed = true;
    }
    if (printed) std::fflush(m_out);
}

// The counters advance when a stage completes, so the stage is read when it starts.
void PlayReport::OnGameStarted() {
    const ZBGameplay::StageType type = ZBGameplay::LevelManager::Exist()
                                           ? ZBGameplay::LevelManager::Instance()->currentStageType()
                                           : ZBGameplay::StageType::BABY;
    // Kept in a member because the life's line is written after the last stage has completed, when
    // the counter may have moved on.
    m_level = ZBGameplay::GameProgressManager::CurrentLevel() + 1;
    m_pending =
        fmt::format("stage {}.{} {}", m_level, ZBGameplay::GameProgressManager::CurrentStage() + 1, StageName(type));
}

void PlayReport::OnStageComplete() {
    // Empty when no start was seen or this stage is already reported.
    if (m_pending.empty()) return;
    float morality = ZBGameplay::JobState::RunnerMorality();
    // -0.003 falls inside the band and prints as 0.00, while -0.006 is kept and prints as -0.01.
    if (std::fabs(morality) < 0.005f) morality = 0.0f;  // no "-0.00"
    Queue(fmt::format("{} morality={:.2f} job={}", m_pending, morality, ZBGameplay::JobState::SavedCurrentJob()));
    m_pending.clear();
    ++m_stagesFinished;
}

void PlayReport::OnLifeCycleSequenceFinished() {
    const ZBGameplay::PlayerController* runner = Runner();
    // No runner or no verdict counts as heaven.
    const std::optional<bool> hell = runner ? runner->LifeEndedInHell() : std::nullopt;
    Queue(fmt::format("life {} {} jobs={}", m_level, hell.value_or(false) ? "hell" : "heaven",
                      fmt::join(ZBGameplay::JobState::TempJobHistory(), ",")));
    ++m_livesFinished;
}

}  // namespace LifepathApp
