/*
 * Draws a collectible group, and then a pair out of it, each time the game starts or restarts.
 * Both events run the same handler, which reads the config asset, leaves early on limited stages,
 * chooses the list for the level and stage, and stores the outcome in the group, the pair and the
 * failed flag. Readers poll those three, so each path that ends a draw has to leave them in
 * agreement.
 */
#include "game/collectibles/LevelCollectibleSpawner.h"

#include "engine/log/Log.h"
#include "game/collectibles/CollectibleGroupSO.h"
#include "game/collectibles/CollectiblePairSO.h"
#include "game/config/ConfigParams.h"
#include "game/events/GameplayEvents.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/LevelOrderManager.h"
#include "game/scenes/SceneListLooping.h"

namespace ZBGameplay {
namespace {
constexpr std::string_view kTag = "LevelCollectibleSpawner";
}

void LevelCollectibleSpawner::OnEnable() {
    m_onGameStarted = GameplayEvents::GameStarted.Add(this, &LevelCollectibleSpawner::HandleGameStartedRestartedEvent);
    m_onRestartedGame =
        GameplayEvents::RestartedGame.Add(this, &LevelCollectibleSpawner::HandleGameStartedRestartedEvent);
}

void LevelCollectibleSpawner::OnDisable() {
    m_onGameStarted.Reset();
    m_onRestartedGame.Reset();
}

void LevelCollectibleSpawner::Start() {
    // Copied once, so a later change in the manager is not seen here; without a manager the buffer
    // stays 0.
    if (LevelOrderManager::Exist()) m_loopedLevelBuffer = LevelOrderManager::Instance()->LoopedLevelBuffer();
}

bool LevelCollectibleSpawner::IsLimited(const CollectibleDataBlock& config, int level, int stage) {
    // Both tests must hold, and the stage test stops one short of its limiter: with limiters 3 and
    // 4, levels 0 to 2 are limited on stages 0 to 2.
    return level < config.collectablesLevelLimiter && stage < config.collectablesStageLimiter - 1;
}

int LevelCollectibleSpawner::GetLoopedCollectibleGroup(int currentLevel, int loopedLevelbuffer,
                                                       int collectibleLevelLength) {
    return LoopedListIndex(currentLevel, collectibleLevelLength, loopedLevelbuffer);
}

void LevelCollectibleSpawner::SetCollectiblePair(std::shared_ptr<CollectiblePairSO> pair) {
    m_collectiblePair = std::move(pair);
    // A pair set from outside ends the failed state too; a null one leaves the flag as it was.
    if (m_collectiblePair) m_drawFailed = false;
}

void LevelCollectibleSpawner::HandleGameStartedRestartedEvent() {
    const ConfigParams* params = ConfigParams::Instance();
    if (!params) {
        Engine::Log::Error(kTag, "no ConfigParams asset: collectibles are not drawn");
        // The earlier results are dropped along with raising the flag, so no chunk goes on with a
        // stale pair.
        m_collectibleGroup.reset();
        m_collectiblePair.reset();
        m_drawFailed = true;
        return;
    }
    const int level = GameProgressManager::CurrentLevel();
    const int stage = GameProgressManager::CurrentStage();
    // Returns before anything is touched: the group, pair and flag of the last draw stay.
    if (IsLimited(params->collectibleConfig(), level, stage)) return;

    const std::vector<std::shared_ptr<CollectibleGroupSO>>* groups = &params->fallbackCollectables;
    if (level >= 0 && level < params->CollectableListCount()) {
        m_collectablesList = params->levelCollectables[static_cast<std::size_t>(level)];
        const std::vector<StageCollectablesList>& stages = m_collectablesList.collectableGroups;
        // Static because groups still points at it after this block ends.
        static const std::vector<std::shared_ptr<CollectibleGroupSO>> kNone;
        // The fallback list serves only levels outside the configured range; a known level with no
        // entry for the stage gets the empty list and so a failed draw.
        groups = stage >= 0 && stage < static_cast<int>(stages.size())
                     ? &stages[static_cast<std::size_t>(stage)].stageCollectableGroups
                     : &kNone;
    }

    Engine::Random& random = GetWorld().Random();
    m_collectibleGroup = groups->empty()
                             ? nullptr
                             : (*groups)[static_cast<std::size_t>(random.Range(0, static_cast<int>(groups->size())))];
    m_collectiblePair = m_collectibleGroup ? m_collectibleGroup->GetRandomPair(random) : nullptr;
    m_drawFailed = !m_collectiblePair;
    if (!m_drawFailed) return;

    // Reported once per stage: both the restart and the start draw for it.
    const std::pair<int, int> levelStage{level, stage};
    if (m_reportedStage == levelStage) return;
    m_reportedStage = levelStage;
    Engine::Log::Error(kTag, NO_GROUP_ERROR);
}

}  // namespace ZBGameplay
