/*
 * Carries one life's results through text and fills them in from the gameplay events. A stage's
 * start picks the slot that its questions and final morality go into, its completion closes that
 * slot again, and the closing sequence settles the jobs and the hell flag and marks the record
 * finished. ToLine and FromLine have to keep the same field order, because the text names no
 * fields.
 */
#include "app/client/LifeRecord.h"

#include <fmt/format.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "game/events/GameplayEvents.h"
#include "game/flow/PlayerManager.h"
#include "game/meters/JobState.h"
#include "game/progress/GameProgressManager.h"
#include "game/runner/PlayerController.h"

namespace LifepathApp {

std::string LifeRecord::ToLine() const {
    std::string line = fmt::format("life {} {} {}", index, finished ? 1 : 0, hell ? 1 : 0);
    // The reader splits on whitespace, so an empty job needs a word of its own; left out, it would
    // shift every later field by one.
    for (const std::string& job : jobs) line += " " + (job.empty() ? std::string("-") : job);
    // Nine digits carry a float exactly through the text.
    for (const float value : morality) line += fmt::format(" {:.9g}", value);
    for (const int count : questions) line += fmt::format(" {}", count);
    return line;
}

std::optional<LifeRecord> LifeRecord::FromLine(const std::string& line, std::string& error) {
    std::istringstream in(line);
    std::string word;
    LifeRecord record;
    int finished = 0;
    int hell = 0;
    if (!(in >> word) || word != "life" || !(in >> record.index >> finished >> hell) || record.index < 0) {
        error = "not a life record";
        return std::nullopt;
    }
    record.finished = finished != 0;
    record.hell = hell != 0;
    for (std::string& job : record.jobs) {
        if (!(in >> job)) {
            error = "a life record without its five jobs";
            return std::nullopt;
        }
        if (job == "-") job.clear();
    }
    for (float& value : record.morality) {
        // ToLine can write a NaN or an infinity as text; such a line is refused here however the
        // stream reads it.
        if (!(in >> value) || !std::isfinite(value)) {
            error = "a life record without its five moralities";
            return std::nullopt;
        }
    }
    for (int& count : record.questions) {
        if (!(in >> count) || count < 0) {
            error = "a life record without its five question counts";
            return std::nullopt;
        }
    }
    if (in >> word) {
        error = "a life record with more than it should hold";
        return std::nullopt;
    }
    return record;
}

LifeRecorder::LifeRecorder(int index) {
    m_record.index = index;
    using ZBGameplay::GameplayEvents;
    m_onGameStarted = GameplayEvents::GameStarted.Add(this, &LifeRecorder::OnGameStarted);
    m_onNewQuestion = GameplayEvents::NewQuestionEvent.Add(this, &LifeRecorder::OnNewQuestion);
    m_onStageComplete = GameplayEvents::StageComplete.Add(this, &LifeRecorder::OnStageComplete);
    m_onLifeCycleSequenceFinished =
        GameplayEvents::LifeCycleSequenceFinishedEvent.Add(this, &LifeRecorder::OnLifeCycleSequenceFinished);
}

void LifeRecorder::OnGameStarted() {
    // The counters advance when a stage completes, so the stage is read when it starts.
    const int stage = ZBGameplay::GameProgressManager::CurrentStage();
    // A stage number outside 0 to 4 becomes -1, which makes the question and completion handlers
    // skip until the next start.
    m_stage = stage >= 0 && stage < STAGES_PER_LIFE ? stage : -1;
    if (m_stage < 0) return;
    const ZBGameplay::JobNode* job = ZBGameplay::JobState::RunnerCurrentJob();
    m_record.jobs[static_cast<std::size_t>(m_stage)] = job ? job->ID() : std::string();
}

void LifeRecorder::OnNewQuestion(const std::string& question) {
    if (m_stage >= 0 && !question.empty()) ++m_record.questions[static_cast<std::size_t>(m_stage)];
}

void LifeRecorder::OnStageComplete() {
    if (m_stage < 0) return;
    m_record.morality[static_cast<std::size_t>(m_stage)] = ZBGameplay::JobState::RunnerMorality();
    // With the slot closed, questions between stages are not counted and a repeated completion
    // cannot overwrite the morality.
    m_stage = -1;
}

void LifeRecorder::OnLifeCycleSequenceFinished() {
    const ZBGameplay::PlayerController* runner =
        ZBGameplay::PlayerManager::Exist() ? ZBGameplay::PlayerManager::Instance()->PlayerController() : nullptr;
    // Without a runner, or without a verdict from it, the life is recorded as not ended in hell.
    const std::optional<bool> hell = runner ? runner->LifeEndedInHell() : std::nullopt;
    m_record.hell = hell.value_or(false);
    // The life just lived, as saved at its end: the authority on its five jobs.
    const std::vector<std::string> history = ZBGameplay::JobState::TempJobHistory();
    // A shorter history leaves the jobs noted at the stage starts in the remaining slots; entries
    // past the fifth are ignored.
    for (std::size_t i = 0; i < m_record.jobs.size() && i < history.size(); ++i) m_record.jobs[i] = history[i];
    m_record.finished = true;
}

}  // namespace LifepathApp
