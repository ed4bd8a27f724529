#include "game/screens/LevelCompleteScreen.h"

#include "core/registry/Zemble.h"
#include "engine/ui/Image.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/GameManager.h"
#include "game/meters/JobState.h"
#include "game/progress/GameProgressManager.h"
#include "game/screens/GameScreenManager.h"
#include "game/screens/JobDisplayName.h"

namespace ZBGameplay {
namespace {
// The stage counter has advanced when this screen shows: 0 means a life has just ended.
bool LifeCycleEnded() {
    return GameProgressManager::CurrentStage() == 0;
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void LevelCompleteScreen::Awake() {
    m_onShowNewJob = GameplayEvents::ShowNewJobEvent.Add(this, &LevelCompleteScreen::OnShowNewJob);
    m_onLifeCycleSequenceFinished =
        GameplayEvents::LifeCycleSequenceFinishedEvent.Add(this, &LevelCompleteScreen::OnLifeCycleSequenceFinished);
}

void LevelCompleteScreen::Start() {
    SetActive(m_nextLvlBtn, false);
    SetActive(m_jobTitle, false);

    if (LifeCycleEnded()) {
        // No bar to replay: the runner goes straight on to heaven or hell.
        SetActive(m_moralityBar, false);
        // The ending is watched, not read: the screen's dimming backdrop goes clear (it
        // still takes the presses).
        if (Engine::Image* backdrop = GetComponent<Engine::Image>()) {
            Engine::Color clear = backdrop->GetColor();
            clear.a = 0.0f;
            backdrop->SetColor(clear);
        }
        GameplayEvents::SendMoralityBarAnimFinishedEvent();
    }

    if (const JobNode* next = JobState::RunnerNextJob()) {
        if (m_jobResultText) m_jobResultText->SetText(LocalisedJobName(next->ID()));
    } else {
        if (m_jobResultText) m_jobResultText->SetEnabled(false);
        if (m_jobPrefixText) m_jobPrefixText->SetEnabled(false);
    }

    ZBCore::Zemble::RecordNewPlay();
}

void LevelCompleteScreen::NextLevel() {
    if (!LifeCycleEnded()) {
        if (GameManager* manager = GameManager::Instance()) manager->Restart();
        return;
    }
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LIFE_CYCLE_SCREEN, false);
}

void LevelCompleteScreen::OnShowNewJob() {
    if (LifeCycleEnded()) return;
    SetActive(m_jobTitle, true);
    StartCoroutine(ShowNextButtonAfterDelay());
}

void LevelCompleteScreen::OnLifeCycleSequenceFinished() {
    NextLevel();
}

Engine::Routine LevelCompleteScreen::ShowNextButtonAfterDelay() {
    co_await Engine::WaitForSeconds{NEXT_LVL_BTN_DELAY};
    SetActive(m_nextLvlBtn, true);
}

}  // namespace ZBGameplay
