#pragma once
// The end-of-stage screen: the level-complete morality bar replays the stage, the
// runner reveals its next job (ShowNewJobEvent), the job title appears and, 1.5 s
// later, the next-level button. After the last stage of a life (the stage counter is
// back at 0) there is no bar and no button: the heaven or hell animation's end moves
// on to the life-cycle screen.
//
// Content: {"type": "LevelCompleteScreen", "m_jobResultText": {"ref": 4, "component": "Text"},
//           "m_jobPrefixText": {"ref": 5, "component": "Text"}, "m_nextLvlBtn": {"ref": 6},
//           "m_jobTitle": {"ref": 7}, "m_moralityBar": {"ref": 8}}

#include "core/ui/Screen.h"
#include "engine/events/Subscription.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace ZBGameplay {

class LevelCompleteScreen : public ZBUserInterface::Screen {
public:
    static constexpr float NEXT_LVL_BTN_DELAY = 1.5f;  // seconds

    void Awake() override;
    void Start() override;

    // Button action: the next stage (GameManager::Restart), or the life-cycle screen
    // after the last stage of a life.
    void NextLevel();

    Engine::Ref<Engine::Text> m_jobResultText;
    Engine::Ref<Engine::Text> m_jobPrefixText;
    Engine::Ref<Engine::GameObject> m_nextLvlBtn;
    Engine::Ref<Engine::GameObject> m_jobTitle;
    Engine::Ref<Engine::GameObject> m_moralityBar;

private:
    void OnShowNewJob();
    void OnLifeCycleSequenceFinished();
    Engine::Routine ShowNextButtonAfterDelay();

    Engine::Subscription m_onShowNewJob;
    Engine::Subscription m_onLifeCycleSequenceFinished;
};

}  // namespace ZBGameplay
