#pragma once
// The in-run screen: the question box, fed by NewQuestionEvent. A non-empty question
// shows the box and plays its intro; an empty one clears and hides it. At the stage
// end the whole screen fades out and stops taking input.
//
// Content: {"type": "GameScreen", "m_animator": {"ref": 2, "component": "Animator"},
//           "m_questionBox": {"ref": 3}, "m_questionText": {"ref": 4, "component": "Text"},
//           "m_canvasGroup": {"ref": 1, "component": "CanvasGroup"}}

#include <string>

#include "core/ui/Screen.h"
#include "engine/animation/Animator.h"
#include "engine/events/Subscription.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace ZBGameplay {

class GameScreen : public ZBUserInterface::Screen {
public:
    static constexpr const char* ANIM_QUESTIONINTRO = "QuestionIntro";
    static constexpr const char* ANIM_QUESTIONHIDE = "QuestionHide";

    void Awake() override;
    // Starts with an empty question (box hidden).
    void Start() override;

    // Puts `text` into the box and shows the box only when it is not empty; plays the
    // intro when asked and there is text.
    void ShowQuestion(const std::string& text, bool playIntro);

    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<Engine::GameObject> m_questionBox;
    Engine::Ref<Engine::Text> m_questionText;
    Engine::Ref<Engine::CanvasGroup> m_canvasGroup;

private:
    void OnNewQuestion(const std::string& text);
    void OnStageComplete();

    Engine::Subscription m_onNewQuestion;
    Engine::Subscription m_onStageComplete;
};

}  // namespace ZBGameplay
