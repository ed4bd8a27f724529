/*
 * Draws one question for the current stage type and deals its good and bad answers at random to
 * the two gates, then handles the pair as one once a gate opens. The failure checks in Setup all
 * return before a gate is touched, so a pair gets both answers or neither.
 */
#include "game/gates/GateGroupController.h"

#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "game/flow/LevelManager.h"
#include "game/gates/GateController.h"
#include "game/questions/QuestionsManager.h"

namespace ZBGameplay {
namespace {
constexpr std::string_view kTag = "GateGroupController";
}  // namespace

void GateGroupController::Setup() {
    QuestionsManager* questions = QuestionsManager::Instance();
    if (!questions) {
        Engine::Log::Error(kTag, "\"" + Name() + "\": no QuestionsManager in the scene; its gates carry no answers");
        return;
    }
    const LevelManager* levels = LevelManager::Instance();
    // Without a level manager the question is drawn for BABY.
    const StageType stageType = levels ? levels->currentStageType() : StageType::BABY;
    const std::optional<QuestionData> question = questions->GetRandomQuestion(stageType);
    if (!question) {
        Engine::Log::Error(kTag, "\"" + Name() + "\": no question for stage type " +
                                     std::to_string(static_cast<int>(stageType)) + "; its gates carry no answers");
        return;
    }
    GateController* left = m_leftGate.Get();
    GateController* right = m_rightGate.Get();
    if (!left || !right) {
        Engine::Log::Error(kTag, "\"" + Name() + "\" is missing its left or right gate");
        return;
    }
    // A draw of 1 puts the bad answer on the right gate and the good one on the left; otherwise
    // they swap.
    const bool rightIsHell = GetWorld().Random().Range(0, 2) == 1;
    GateController& hellGate = rightIsHell ? *right : *left;
    GateController& goodGate = rightIsHell ? *left : *right;
    hellGate.Setup(true, question->badIconSprite, question->BadAnswerText(), question->badWeight, *this);
    goodGate.Setup(false, question->goodIconSprite, question->GoodAnswerText(), question->goodWeight, *this);
    // Recorded only after both gates carry the answers, so a question drawn for a pair with a
    // missing gate is not registered.
    questions->AddNewQuestion(*question);
}

void GateGroupController::Triggered() {
    // A repeated call is logged but not stopped: the hide animations are requested again and the
    // flag stays set.
    if (m_groupTriggered) Engine::Log::Error(kTag, "Group already triggered");
    if (GateController* left = m_leftGate.Get()) left->PlayHideAnim();
    if (GateController* right = m_rightGate.Get()) right->PlayHideAnim();
    m_groupTriggered = true;
}

}  // namespace ZBGameplay
