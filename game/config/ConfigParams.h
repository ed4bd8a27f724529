/*
 * Gameplay code reads these values through the inherited Instance, which loads the asset once and
 * caches it. The member initialisers are the defaults, so a default-constructed ConfigParams is
 * usable by itself; CurrentJobName relies on that when no asset can be loaded.
 */
#pragma once
// The runner's tuning asset: movement, morality, collectibles, effects and the stages
// of one life cycle. Authored as content/resources/ConfigParams.json.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "game/config/ConfigBlocks.h"
#include "game/config/GenericConfig.h"
#include "game/config/PlayerControlSettings.h"
#include "game/config/StageType.h"

namespace ZBGameplay {

class ConfigParams : public GenericConfig<ConfigParams> {
public:
    // Doubles as the resource path: Instance tries "ConfigParams" first, then
    // "Configs/ConfigParams".
    static constexpr const char* TYPE_NAME = "ConfigParams";

    PlayerControlSettings playerSettings;
    Engine::TemplateRef playerPrefab;
    Engine::TemplateRef hellCrackPrefab;
    float gameplayCamLookDist = 10.0f;
    // An id looked up in the job tree, not a display name; it stands in for the saved job while
    // none is stored.
    std::string m_initialJob = "Jobs.Baby";
    VFXBlock vfx;
    MoralityBarBlock moralityBar;
    Engine::TemplateRef lifeCycleObjs;
    float hellAnimThreshold = -0.5f;
    float heavenAnimThreshold = 0.8f;
    float levelCompleteAnimDelay = 1.0f;
    float collectablesGroundSeparation = 0.25f;
    float gateMoralityMultiplier = 1.0f;
    CollectibleDataBlock m_collectibleConfig;
    std::vector<StageType> lifeCycleFlow;
    std::vector<CollectablesList> levelCollectables;
    std::vector<std::shared_ptr<CollectibleGroupSO>> fallbackCollectables;

    const std::string& initialJob() const { return m_initialJob; }
    const CollectibleDataBlock& collectibleConfig() const { return m_collectibleConfig; }
    // Follows the authored flow, so it is 0 while lifeCycleFlow is empty.
    int StagesPerLifeCycle() const { return static_cast<int>(lifeCycleFlow.size()); }
    int CollectableListCount() const { return static_cast<int>(levelCollectables.size()); }
};

}  // namespace ZBGameplay
