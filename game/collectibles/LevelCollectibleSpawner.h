#pragma once
// The scene singleton that picks, for each stage, the collectible group and the pair
// of item models the stage's chunks fill their placeholders with. It draws again on
// every GameStarted and RestartedGame (after the stage counter advanced), so the next
// stage's chunks use the pair drawn on restart; after a fresh start the first stage's
// chunks wait for the draw on GameStarted.
//
// A draw that finds no group (empty list, or a group without pairs) logs
// "No collectible group was found - Set it up in config params" once for that stage
// and leaves no pair: HasNoPair() tells waiting chunks to give up instead of waiting.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "core/singleton/MonoSingleton.h"
#include "engine/events/Subscription.h"
#include "game/config/ConfigBlocks.h"

namespace ZBGameplay {

class CollectibleGroupSO;
class CollectiblePairSO;

class LevelCollectibleSpawner : public ZBCore::MonoSingleton<LevelCollectibleSpawner> {
public:
    static constexpr const char* NO_GROUP_ERROR = "No collectible group was found - Set it up in config params";

    void Init() override {}
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void HandleGameStartedRestartedEvent();

    // Whether a level and stage get no collectibles under the tuning's limiters.
    static bool IsLimited(const CollectibleDataBlock& config, int level, int stage);
    // The level list index for a level beyond the list: the loop mapping of the level
    // order applied to the per-level collectible lists.
    static int GetLoopedCollectibleGroup(int currentLevel, int loopedLevelbuffer, int collectibleLevelLength);

    const std::shared_ptr<CollectibleGroupSO>& CollectibleGroup() const { return m_collectibleGroup; }
    void SetCollectibleGroup(std::shared_ptr<CollectibleGroupSO> group) { m_collectibleGroup = std::move(group); }
    const std::shared_ptr<CollectiblePairSO>& CollectiblePair() const { return m_collectiblePair; }
    void SetCollectiblePair(std::shared_ptr<CollectiblePairSO> pair);
    // The last draw ended without a pair: chunks waiting for one stop waiting.
    bool HasNoPair() const { return m_drawFailed; }

    std::int32_t m_loopedLevelBuffer = 0;
    CollectablesList m_collectablesList;

private:
    std::shared_ptr<CollectibleGroupSO> m_collectibleGroup;
    std::shared_ptr<CollectiblePairSO> m_collectiblePair;
    bool m_drawFailed = false;
    // The level and stage the missing group was last reported for, so it is logged once.
    std::optional<std::pair<int, int>> m_reportedStage;
    // While enabled.
    Engine::Subscription m_onGameStarted;
    Engine::Subscription m_onRestartedGame;
};

}  // namespace ZBGameplay
