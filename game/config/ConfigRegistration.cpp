#include "game/config/ConfigRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/collectibles/CollectibleGroupSO.h"
#include "game/collectibles/CollectibleRegistration.h"
#include "game/config/ConfigParams.h"
#include "game/config/Layers.h"
#include "game/config/StageDifficultyData.h"

namespace ZBGameplay {

void RegisterConfigTypes() {
    Layers::Define();
    Engine::RegisterEnum<StageType>("StageType", {{"BABY", StageType::BABY},
                                                  {"CHILD", StageType::CHILD},
                                                  {"TEEN", StageType::TEEN},
                                                  {"ADULT", StageType::ADULT},
                                                  {"PENSIONER", StageType::PENSIONER}});
    Engine::RegisterRecord<PlayerControlSettings>("PlayerControlSettings")
        .Field("minMovementSpeed", &PlayerControlSettings::minMovementSpeed)
        .Field("movementSpeed", &PlayerControlSettings::movementSpeed)
        .Field("maxDistanceFromSpline", &PlayerControlSettings::maxDistanceFromSpline)
        .Field("rotationPower", &PlayerControlSettings::rotationPower)
        .Field("lerpToMovementForwardSpeed", &PlayerControlSettings::lerpToMovementForwardSpeed)
        .Field("lerpToTrackForwardSpeed", &PlayerControlSettings::lerpToTrackForwardSpeed);
    Engine::RegisterRecord<CollectibleDataBlock>("CollectibleDataBlock")
        .Field("collectablesLevelLimiter", &CollectibleDataBlock::collectablesLevelLimiter)
        .Field("collectablesStageLimiter", &CollectibleDataBlock::collectablesStageLimiter)
        .Field("goodCollectiblesWeight", &CollectibleDataBlock::goodCollectiblesWeight)
        .Field("badCollectiblesWeight", &CollectibleDataBlock::badCollectiblesWeight)
        .Field("collectableScaleFactor", &CollectibleDataBlock::collectableScaleFactor)
        .Field("collectableSpawnAnimTime", &CollectibleDataBlock::collectableSpawnAnimTime)
        .Field("collectableCollectAnimTime", &CollectibleDataBlock::collectableCollectAnimTime)
        .Field("sinusoidalAmplitude", &CollectibleDataBlock::sinusoidalAmplitude)
        .Field("sinusoidalFreq", &CollectibleDataBlock::sinusoidalFreq)
        .Field("sinusoidalOffsetFactor", &CollectibleDataBlock::sinusoidalOffsetFactor)
        .Field("rotatingSpeed", &CollectibleDataBlock::rotatingSpeed);
    Engine::RegisterRecord<VFXBlock>("VFXBlock")
        .Field("collectablePickUp", &VFXBlock::collectablePickUp)
        .Field("collectablePickUpBad", &VFXBlock::collectablePickUpBad)
        .Field("characterChange", &VFXBlock::characterChange)
        .Field("characterChangeKid", &VFXBlock::characterChangeKid);
    Engine::RegisterRecord<MoralityBarBlock>("MoralityBarBlock")
        .Field("displayDuration", &MoralityBarBlock::displayDuration)
        .Field("delayBetweenLerps", &MoralityBarBlock::delayBetweenLerps)
        .Field("cursorLerpDuration", &MoralityBarBlock::cursorLerpDuration)
        .Field("sequenceCompleteDelay", &MoralityBarBlock::sequenceCompleteDelay);
    RegisterCollectibleTypes();  // the group assets the lists below name
    Engine::RegisterRecord<StageCollectablesList>("StageCollectablesList")
        .Field("stageCollectableGroups", &StageCollectablesList::stageCollectableGroups);
    Engine::RegisterRecord<CollectablesList>("CollectablesList")
        .Field("collectableGroups", &CollectablesList::collectableGroups);
    Engine::RegisterRecord<ConfigParams>("ConfigParams")
        .Field("playerSettings", &ConfigParams::playerSettings)
        .Field("playerPrefab", &ConfigParams::playerPrefab)
        .Field("hellCrackPrefab", &ConfigParams::hellCrackPrefab)
        .Field("gameplayCamLookDist", &ConfigParams::gameplayCamLookDist)
        .Field("m_initialJob", &ConfigParams::m_initialJob)
        .Field("vfx", &ConfigParams::vfx)
        .Field("moralityBar", &ConfigParams::moralityBar)
        .Field("lifeCycleObjs", &ConfigParams::lifeCycleObjs)
        .Field("hellAnimThreshold", &ConfigParams::hellAnimThreshold)
        .Field("heavenAnimThreshold", &ConfigParams::heavenAnimThreshold)
        .Field("levelCompleteAnimDelay", &ConfigParams::levelCompleteAnimDelay)
        .Field("collectablesGroundSeparation", &ConfigParams::collectablesGroundSeparation)
        .Field("gateMoralityMultiplier", &ConfigParams::gateMoralityMultiplier)
        .Field("m_collectibleConfig", &ConfigParams::m_collectibleConfig)
        .Field("lifeCycleFlow", &ConfigParams::lifeCycleFlow)
        .Field("levelCollectables", &ConfigParams::levelCollectables)
        .Field("fallbackCollectables", &ConfigParams::fallbackCollectables);
    Engine::RegisterRecord<LevelDifficulty>("LevelDifficulty").Field("difficulties", &LevelDifficulty::difficulties);
    Engine::RegisterRecord<StageDifficultyData>("StageDifficultyData")
        .Field("difficultyList", &StageDifficultyData::difficultyList)
        .Field("levels", &StageDifficultyData::levels);
}

}  // namespace ZBGameplay
