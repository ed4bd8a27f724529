#include "game/scenes/EndChunkController.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/PlayerManager.h"

namespace ZBGameplay {
namespace {

constexpr std::string_view kTag = "EndChunkController";
// The child of a platform that holds its ending's effects, off until a life ends there.
constexpr std::string_view kEndingChild = "Ending";

}  // namespace

void EndChunkController::Awake() {
    m_onLevelGenerated = GameplayEvents::LevelGeneratedEvent.Add(this, &EndChunkController::OnLevelGenerated);
    m_onMoralityChanged = GameplayEvents::MoralityChangedEvent.Add(this, &EndChunkController::OnMoralityChanged);
}

void EndChunkController::UpdatePlatformModel() {
    if (m_ending) return;  // the life has ended on one side: it stays there
    // Without a player manager there is no runner, hence no morality yet.
    const float morality = PlayerManager::Exist() ? PlayerManager::Instance()->PlayerMorality() : 0.0f;
    ShowPlatforms(morality < 0.0f);
}

void EndChunkController::ShowEnding(bool hell, const Engine::Vector3& where) {
    m_ending = true;
    ShowPlatforms(hell);
    Engine::GameObject* platform = (hell ? m_hellPlatform : m_heavenPlatform).Get();
    if (!platform) {
        Engine::Log::Error(kTag, "\"" + Name() + "\": no " + (hell ? "m_hellPlatform" : "m_heavenPlatform") +
                                     " - the ending has no platform to show");
        return;
    }
    for (Engine::Transform* child : platform->GetTransform().Children()) {
        if (child->GetGameObject().Name() != kEndingChild) continue;
        const Engine::Vector3 at = child->Position();
        child->SetPosition({where.x, at.y, where.z});
        child->GetGameObject().SetActive(true);
    }
}

void EndChunkController::ShowPlatforms(bool hell) {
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
