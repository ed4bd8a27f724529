#include "game/screens/StartScreen.h"

#include "core/registry/Zemble.h"
#include "game/audio/GameSounds.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

namespace ZBGameplay {

void StartScreen::Awake() {
    m_onTouchInput = TouchArea::Input.Add(this, &StartScreen::OnTouchInput);
}

void StartScreen::Start() {
    // The pensioner's job ends the life: there is no next job to steer towards.
    if (m_moralityBar && LevelManager::Instance()->currentStageType() == StageType::PENSIONER) {
        m_moralityBar->SetActive(false);
    }
    ZBCore::Zemble::ShowRateUs();
    GameAudio::PlayMenuMusic();
}

void StartScreen::StartGame() {
    GameAudio::PlayEffect(GetWorld(), &GameSounds::StartTap);
    GameAudio::PlayRunMusic();
    if (GameManager* manager = GameManager::Instance()) manager->StartGame();
}

void StartScreen::OnTouchInput(PressType press) {
    // The run starts as the finger lands, not when it lifts.
    if (press == PressType::DOWN) StartGame();
}

}  // namespace ZBGameplay
