/*
 * Routes question and stage-end events to the question box and canvas group, skipping any
 * reference that is not set.
 */
#include "game/screens/GameScreen.h"

#include "game/events/GameplayEvents.h"

namespace ZBGameplay {

void GameScreen::Awake() {
    m_onNewQuestion = GameplayEvents::NewQuestionEvent.Add(this, &GameScreen::OnNewQuestion);
    m_onStageComplete = GameplayEvents::StageComplete.Add(this, &GameScreen::OnStageComplete);
}

void GameScreen::Start() {
    // Clears whatever text the template carries and hides the box without an intro.
    ShowQuestion({}, false);
}

void GameScreen::ShowQuestion(const std::string& text, bool playIntro) {
    if (m_questionText) m_questionText->SetText(text);
    if (m_questionBox) m_questionBox->SetActive(!text.empty());
    if (playIntro && !text.empty() && m_animator) m_animator->Play(ANIM_QUESTIONINTRO);
}

void GameScreen::OnNewQuestion(const std::string& text) {
    ShowQuestion(text, true);
}

void GameScreen::OnStageComplete() {
    if (!m_canvasGroup) return;
    // Visibility and input are separate switches, so both are turned off; the screen object itself
    // stays alive.
    m_canvasGroup->SetAlpha(0.0f);
    m_canvasGroup->SetInteractable(false);
}

}  // namespace ZBGameplay
