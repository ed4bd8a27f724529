#pragma once
// The scene singleton that hands questions to the gate groups and tells the question
// box what to show. Each gate group picks a random question of the current stage type
// when it is set up (not repeated within a level while unused ones remain) and adds it
// to the stage's questions in path order; a "ShowQuestion" trigger shows the question
// of the next gate, and reaching a gate moves on to the next one and clears the box.
//
// Content: {"type": "QuestionsManager"}

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton/MonoSingleton.h"
#include "engine/events/Subscription.h"
#include "game/config/StageType.h"
#include "game/questions/QuestionData.h"

namespace ZBGameplay {

class QuestionsManager : public ZBCore::MonoSingleton<QuestionsManager> {
public:
    // Subscribes to GateReachedEvent and StageComplete.
    void Init() override;

    // A random question of the stage type, not used yet in this level when there are at
    // least two candidates (recorded as used); otherwise any candidate, not recorded.
    // None when the catalogue has no question for the stage type.
    std::optional<QuestionData> GetRandomQuestion(StageType stageType);
    // Appends to the questions of this stage (in gate-group order).
    void AddNewQuestion(const QuestionData& question);
    // Raises NewQuestionEvent with the current question's text.
    void TryShowNewQuestion();
    // The text of the question at m_questionIdx, or empty past the end.
    std::string currentQuestion() const;

    const std::vector<QuestionData>& LevelQuestions() const { return m_levelQuestions; }
    const std::vector<QuestionData>& UsedQuestions() const { return m_usedQuestions; }
    std::int32_t QuestionIdx() const { return m_questionIdx; }

    // Handlers of GameplayEvents.
    void GameplayEventsOnGateReachedEvent();
    void GameplayEventsOnStageComplete();

private:
    std::vector<QuestionData> m_levelQuestions;
    std::vector<QuestionData> m_usedQuestions;
    std::int32_t m_questionIdx = 0;
    Engine::Subscription m_onGateReached;
    Engine::Subscription m_onStageComplete;
};

}  // namespace ZBGameplay
