/*
 * Draws random questions from the catalogue for a stage type and tracks two lists: the questions
 * added for the current stage, walked by an index, and those already drawn in this level. Init
 * connects the two events that move this state. A reached gate advances the index and sends an
 * empty text, while TryShowNewQuestion sends the text under the index. A completed stage empties
 * the stage list and rewinds the index, but the drawn list lasts until the level ends.
 */
#include "game/questions/QuestionsManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "game/events/GameplayEvents.h"
#include "game/progress/GameProgressManager.h"
#include "game/questions/Questions.h"

namespace ZBGameplay {
namespace {
constexpr std::string_view kTag = "QuestionsManager";
// Draws per candidate before a used question is taken after all.
constexpr std::size_t kDrawsPerCandidate = 100;
}  // namespace

void QuestionsManager::Init() {
    m_onGateReached = GameplayEvents::GateReachedEvent.Add(this, &QuestionsManager::GameplayEventsOnGateReachedEvent);
    m_onStageComplete = GameplayEvents::StageComplete.Add(this, &QuestionsManager::GameplayEventsOnStageComplete);
}

std::optional<QuestionData> QuestionsManager::GetRandomQuestion(StageType stageType) {
    const Questions* catalogue = Questions::Instance();
    if (!catalogue) {
        Engine::Log::Error(kTag, "no question catalogue (resource Questions or Configs/Questions) - no question");
        return std::nullopt;
    }
    // A local list that must outlive the draws: draw() hands out references into it and pick
    // points at one of them, until the return copies the question out.
    const std::vector<QuestionData> candidates = catalogue->GetQuestions(stageType);
    if (candidates.empty()) {
        Engine::Log::Error(kTag, "the catalogue has no question for stage type " +
                                     std::to_string(static_cast<int>(stageType)) + " - the gates stay blank");
        return std::nullopt;
    }
    Engine::Random& random = GetWorld().Random();
    const int count = static_cast<int>(candidates.size());
    auto draw = [&]() -> const QuestionData& { return candidates[static_cast<std::size_t>(random.Range(0, count))]; };
    if (candidates.size() < 2) return draw();

    auto isUsed = [this](const QuestionData& question) {
        return std::find(m_usedQuestions.begin(), m_usedQuestions.end(), question) != m_usedQuestions.end();
    };
    const QuestionData* pick = &draw();
    // The cap ends the search when the candidates are used up. With 3 candidates there are at most
    // 300 draws, counting the one before the loop; the last one drawn is then taken even if it is
    // used.
    for (std::size_t attempt = 1; attempt < candidates.size() * kDrawsPerCandidate && isUsed(*pick); ++attempt) {
        pick = &draw();
    }
    m_usedQuestions.push_back(*pick);
    return *pick;
}

void QuestionsManager::AddNewQuestion(const QuestionData& question) {
    m_levelQuestions.push_back(question);
}

void QuestionsManager::TryShowNewQuestion() {
    GameplayEvents::SendNewQuestionEvent(currentQuestion());
}

std::string QuestionsManager::currentQuestion() const {
    // After the last gate the index equals the list's size, so the box gets an empty text instead
    // of a read past the end.
    if (m_questionIdx < 0 || m_questionIdx >= static_cast<std::int32_t>(m_levelQuestions.size())) return {};
    return m_levelQuestions[static_cast<std::size_t>(m_questionIdx)].QuestionText();
}

void QuestionsManager::GameplayEventsOnGateReachedEvent() {
    ++m_questionIdx;
    GameplayEvents::SendNewQuestionEvent(std::string());
}

void QuestionsManager::GameplayEventsOnStageComplete() {
    // Stage 0 now: the stage just completed was the last of its level.
    if (GameProgressManager::CurrentStage() == 0) m_usedQuestions.clear();
    m_levelQuestions.clear();
    m_questionIdx = 0;
}

}  // namespace ZBGameplay
