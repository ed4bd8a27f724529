/*
 * Spawning runs from TrySpawnPlayer through InstantiatePlayer to SetupPlayer, which hands the
 * level manager's start path to the runner's follower. Both the spawn point and the start path
 * therefore have to be registered before the spawn. The RestartedGame event destroys the runner
 * and forgets the spawn point as well, so the next spawn through TrySpawnPlayer needs a newly
 * registered one.
 */
#include "game/flow/PlayerManager.h"

#include "engine/log/Log.h"
#include "engine/paths/PathSpline.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"
#include "game/cameras/CameraManager.h"
#include "game/config/ConfigParams.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/LevelManager.h"
#include "game/runner/PlayerController.h"
#include "game/runner/PlayerSplineController.h"
#include "game/scenes/SpawnPoint.h"

namespace ZBGameplay {
namespace {
constexpr std::string_view kTag = "PlayerManager";
}  // namespace

void PlayerManager::Init() {
    m_onRestartedGame = GameplayEvents::RestartedGame.Add(this, &PlayerManager::OnRestartedGame);
}

float PlayerManager::PlayerMorality() const {
    const ZBGameplay::PlayerController* controller = m_playerController.Get();
    return controller ? controller->morality() : 0.0f;
}

void PlayerManager::SetSpawnPoint(ZBGameplay::SpawnPoint* spawnPoint) {
    m_spawnPoint = spawnPoint;
}

void PlayerManager::TrySpawnPlayer() {
    if (!m_spawnPoint) {
        Engine::Log::Error(kTag, "No spawn point found - Set one up on start chunk");
        return;
    }
    InstantiatePlayer();
}

void PlayerManager::InstantiatePlayer() {
    const ConfigParams* config = ConfigParams::Instance();
    if (!config || !config->playerPrefab) {
        Engine::Log::Error(kTag, "no runner template (ConfigParams.playerPrefab): no runner is spawned");
        return;
    }
    // TrySpawnPlayer has already checked the spawn point; a direct call without one places the
    // runner at the origin.
    const Engine::Vector3 position = m_spawnPoint ? m_spawnPoint->GetTransform().Position() : Engine::Vec3::Zero;
    Engine::GameObject* player = GetWorld().Instantiate(config->playerPrefab, position, Engine::IdentityRotation());
    if (!player) return;  // the world logged why
    // Must be stored before SetupPlayer runs, since that reads the runner from this field and
    // returns quietly when it is empty.
    m_spawnedPlayer = player;
    m_playerController = player->GetComponentInChildren<ZBGameplay::PlayerController>(true);
    // A runner without the controller is logged but stays in the world; PlayerMorality then reads
    // 0.
    if (!m_playerController) {
        Engine::Log::Error(kTag, "the runner template \"" + config->playerPrefab.Path() + "\" has no PlayerController");
    }
    SetupPlayer();
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetFollowCameraPlayer(player->GetTransform());
}

void PlayerManager::SetupPlayer() {
    Engine::GameObject* player = m_spawnedPlayer.Get();
    if (!player) return;
    PlayerSplineController* follower = player->GetComponentInChildren<PlayerSplineController>(true);
    Engine::PathSpline* startSpline = LevelManager::Exist() ? LevelManager::Instance()->startSpline() : nullptr;
    // One error at most is logged here, the missing follower first. In both error cases the runner
    // remains spawned, just without a path.
    if (!follower) {
        Engine::Log::Error(kTag, "the runner has no PlayerSplineController: it cannot follow the path");
    } else if (!startSpline) {
        Engine::Log::Error(kTag, "the stage has no start path: the runner stays at the spawn point");
    } else {
        follower->Setup(startSpline);
    }
}

void PlayerManager::OnRestartedGame() {
    if (Engine::GameObject* player = m_spawnedPlayer.Get()) Engine::Object::Destroy(player);
    m_spawnedPlayer.Reset();
    m_playerController.Reset();
    m_spawnPoint.Reset();
}

}  // namespace ZBGameplay
