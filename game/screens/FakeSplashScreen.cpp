/*
 * Covers the screen until a level is generated, then destroys its whole object, not just this
 * component.
 */
#include "game/screens/FakeSplashScreen.h"

#include "core/registry/Zemble.h"
#include "game/events/GameplayEvents.h"

namespace ZBGameplay {

void FakeSplashScreen::Awake() {
    if (m_canvasGroup) m_canvasGroup->SetAlpha(1.0f);
    // Subscribed in Awake rather than Start, so a level generated between the two still removes
    // the cover.
    m_onLevelGenerated = GameplayEvents::LevelGeneratedEvent.Add(this, &FakeSplashScreen::OnLevelGenerated);
}

void FakeSplashScreen::Start() {
    // Without localisation the template's own text stays.
    const std::string loading = ZBCore::Zemble::GetLocalisedText(LOADING_TEXT_KEY);
    if (m_loadingText && !loading.empty()) m_loadingText->SetText(loading);
}

void FakeSplashScreen::OnLevelGenerated() {
    Destroy(&GetGameObject());
}

}  // namespace ZBGameplay
