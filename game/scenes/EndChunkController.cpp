#include "game/scenes/EndChunkController.h"

#include "engine/scene/GameObject.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/PlayerManager.h"

namespace ZBGameplay {

void EndChunkController::Awake() {
    m_onLevelGenerated = GameplayEvents::LevelGeneratedEvent.Add(this, &EndChunkController::OnLevelGenerated);
    m_onMoralityChanged = GameplayEvents::MoralityChangedEvent.Add(this, &EndChunkController::OnMoralityChanged);
}

void EndChunkController::UpdatePlatformModel() {
    // Without a player manager there is no runner, hence no morality yet.
    const float morality = PlayerManager::Exist() ? PlayerManager::Instance()->PlayerMorality() : 0.0f;
    const bool hell = morality < 0.0f;
    if (m_hellPlatform) m_hellPlatform->SetActive(hell);
    if (m_heavenPlatform) m_heavenPlatform->SetActive(!hell);
}

void EndChunkController::OnLevelGenerated() {
    UpdatePlatformModel();
}

void EndChunkController::OnMoralityChanged(float, float) {
    UpdatePlatformModel();
}

}  // namespace ZBGameplay
