#pragma once
// Spawns the runner at the stage's spawn point and destroys it on restart.
//
// Content: {"type": "PlayerManager"}

#include "core/singleton/MonoSingleton.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Ref.h"

namespace ZBGameplay {

class PlayerController;
class SpawnPoint;

class PlayerManager : public ZBCore::MonoSingleton<PlayerManager> {
public:
    // Subscribes the restart handler.
    void Init() override;

    ZBGameplay::PlayerController* PlayerController() const { return m_playerController.Get(); }
    Engine::GameObject* SpawnedPlayer() const { return m_spawnedPlayer.Get(); }
    ZBGameplay::SpawnPoint* GetSpawnPoint() const { return m_spawnPoint.Get(); }
    // The runner's morality; 0 without a runner.
    float PlayerMorality() const;

    void SetSpawnPoint(ZBGameplay::SpawnPoint* spawnPoint);
    // Spawns the runner when a spawn point is registered; logs otherwise.
    void TrySpawnPlayer();
    void InstantiatePlayer();
    // Gives the runner's path follower the stage's start path.
    void SetupPlayer();

private:
    void OnRestartedGame();

    Engine::Ref<Engine::GameObject> m_spawnedPlayer;
    Engine::Ref<ZBGameplay::SpawnPoint> m_spawnPoint;
    Engine::Ref<ZBGameplay::PlayerController> m_playerController;
    Engine::Subscription m_onRestartedGame;
};

}  // namespace ZBGameplay
