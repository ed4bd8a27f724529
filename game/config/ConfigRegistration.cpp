/*
 * Describes the configuration structs to the content system: a Field call ties a content key to a
 * member and may add a range. RegisterConfigTypes works from the inside out, with StageType and
 * the nested records ahead of ConfigParams, which is built from them. The ranges apply to values
 * read from content; the defaults in the structs and writes made by code do not pass through them,
 * so a changed default has to be kept inside its range by hand.
 */
#include "game/config/ConfigRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/collectibles/CollectibleGroupSO.h"
#include "game/collectibles/CollectibleRegistration.h"
#include "game/config/ConfigParams.h"
#include "game/config/Layers.h"
#include "game/config/StageDifficultyData.h"

namespace ZBGameplay {
namespace {

// Values that would stop the game (a runner that never arrives, a wait that never
// ends) or break the arithmetic on them are refused with one line naming the file and
// field, and the default is used. Other floats only need to be finite, which every
// float field checks.
const auto kSpeed = Engine::Range(1.0f, 100.0f);  // path units per second
// Zero is accepted here, unlike in kSpeed, whose floor of 1 keeps the runner moving along the
// path.
const auto kTurnRate = Engine::Range(0.0f, 100.0f);
// Zero is valid and means no wait; a negative value or one above 10 falls back to the field's own
// default.
const auto kWait = Engine::Range(0.0f, 10.0f);  // seconds the player waits through
// Bounds the two animation thresholds. An authored heavenAnimThreshold of 1.2, for example, is
// refused and the default 0.8 stays.
const auto kMorality = Engine::Range(-1.0f, 1.0f);
// The explicit type matches the integer fields it guards. The bounds keep "limiter minus one" far
// from overflow: the smallest result is -1.
const auto kLimiter = Engine::Range<std::int32_t>(0, 1'000'000);  // level and stage counts

}  // namespace

void RegisterConfigTypes() {
    Layers::Define();
    // Lets authored lists such as lifeCycleFlow name their stages. A stage added to the enum needs
    // an entry here too before content can use its name.
    Engine::RegisterEnum<StageType>("StageType", {{"BABY", StageType::BABY},
                                                  {"CHILD", StageType::CHILD},
                                                  {"TEEN", StageType::TEEN},
                                                  {"ADULT", StageType::ADULT},
                                                  {"PENSIONER", StageType::PENSIONER}});
    // The two speeds are checked separately and may stand in either order: the defaults are 8 for
    // minMovementSpeed and 5 for movementSpeed, so do not add a check that the first is the
    // smaller.
    Engine::RegisterRecord<PlayerControlSettings>("PlayerControlSettings")
        .Field("minMovementSpeed", &PlayerControlSettings::minMovementSpeed, kSpeed)
        .Field("movementSpeed", &PlayerControlSettings::movementSpeed, kSpeed)
        .Field("maxDistanceFromSpline", &PlayerControlSettings::maxDistanceFromSpline, Engine::Range(0.0f, 100.0f))
        .Field("rotationPower", &PlayerControlSettings::rotationPower, Engine::Range(0.0f, 100.0f))
        .Field("lerpToMovementForwardSpeed", &PlayerControlSettings::lerpToMovementForwardSpeed, kTurnRate)
        .Field("lerpToTrackForwardSpeed", &PlayerControlSettings::lerpToTrackForwardSpeed, kTurnRate);
    // The weights take no range because their sign matters: badCollectiblesWeight defaults to
    // -0.2. The scale factor and the two animation times may be zero but not negative.
    Engine::RegisterRecord<CollectibleDataBlock>("CollectibleDataBlock")
        .Field("collectablesLevelLimiter", &CollectibleDataBlock::collectablesLevelLimiter, kLimiter)
        .Field("collectablesStageLimiter", &CollectibleDataBlock::collectablesStageLimiter, kLimiter)
        .Field("goodCollectiblesWeight", &CollectibleDataBlock::goodCollectiblesWeight)
        .Field("badCollectiblesWeight", &CollectibleDataBlock::badCollectiblesWeight)
        .Field("collectableScaleFactor", &CollectibleDataBlock::collectableScaleFactor, Engine::Range(0.0f, 100.0f))
        .Field("collectableSpawnAnimTime", &CollectibleDataBlock::collectableSpawnAnimTime, kWait)
        .Field("collectableCollectAnimTime", &CollectibleDataBlock::collectableCollectAnimTime, kWait)
        .Field("sinusoidalAmplitude", &CollectibleDataBlock::sinusoidalAmplitude)
        .Field("sinusoidalFreq", &CollectibleDataBlock::sinusoidalFreq)
        .Field("sinusoidalOffsetFactor", &CollectibleDataBlock::sinusoidalOffsetFactor)
        .Field("rotatingSpeed", &CollectibleDataBlock::rotatingSpeed);
    Engine::RegisterRecord<VFXBlock>("VFXBlock")
        .Field("collectablePickUp", &VFXBlock::collectablePickUp)
        .Field("collectablePickUpBad", &VFXBlock::collectablePickUpBad)
        .Field("characterChange", &VFXBlock::characterChange)
        .Field("characterChangeKid", &VFXBlock::characterChangeKid);
    // Each time is limited on its own, not their sum: four values of 10 pass and add up to 40
    // seconds, while the defaults add up to 4.35.
    Engine::RegisterRecord<MoralityBarBlock>("MoralityBarBlock")
        .Field("displayDuration", &MoralityBarBlock::displayDuration, kWait)
        .Field("delayBetweenLerps", &MoralityBarBlock::delayBetweenLerps, kWait)
        .Field("cursorLerpDuration", &MoralityBarBlock::cursorLerpDuration, kWait)
        .Field("sequenceCompleteDelay", &MoralityBarBlock::sequenceCompleteDelay, kWait);
    RegisterCollectibleTypes();  // the group assets the lists below name
    // Innermost of three levels: levelCollectables has an entry per level, that entry has a list
    // per stage, and that list holds the groups. So levelCollectables[2].collectableGroups[0] is
    // the first stage of the third listed level.
    Engine::RegisterRecord<StageCollectablesList>("StageCollectablesList")
        .Field("stageCollectableGroups", &StageCollectablesList::stageCollectableGroups);
    Engine::RegisterRecord<CollectablesList>("CollectablesList")
        .Field("collectableGroups", &CollectablesList::collectableGroups);
    // The quoted keys are what the authored asset contains, including the m_ prefix on two of
    // them. A member can be renamed freely, but changing its key cuts existing assets off from the
    // field.
    Engine::RegisterRecord<ConfigParams>("ConfigParams")
        .Field("playerSettings", &ConfigParams::playerSettings)
        .Field("playerPrefab", &ConfigParams::playerPrefab)
        .Field("hellCrackPrefab", &ConfigParams::hellCrackPrefab)
        .Field("gameplayCamLookDist", &ConfigParams::gameplayCamLookDist, Engine::Range(0.0f, 1000.0f))
        .Field("m_initialJob", &ConfigParams::m_initialJob)
        .Field("vfx", &ConfigParams::vfx)
        .Field("moralityBar", &ConfigParams::moralityBar)
        .Field("lifeCycleObjs", &ConfigParams::lifeCycleObjs)
        .Field("hellAnimThreshold", &ConfigParams::hellAnimThreshold, kMorality)
        .Field("heavenAnimThreshold", &ConfigParams::heavenAnimThreshold, kMorality)
        .Field("levelCompleteAnimDelay", &ConfigParams::levelCompleteAnimDelay, kWait)
        .Field("collectablesGroundSeparation", &ConfigParams::collectablesGroundSeparation)
        .Field("gateMoralityMultiplier", &ConfigParams::gateMoralityMultiplier)
        .Field("m_collectibleConfig", &ConfigParams::m_collectibleConfig)
        .Field("lifeCycleFlow", &ConfigParams::lifeCycleFlow)
        .Field("levelCollectables", &ConfigParams::levelCollectables)
        .Field("fallbackCollectables", &ConfigParams::fallbackCollectables);
    // The entries are positions in difficultyList, so with the default five labels they run from 0
    // (Easy) to 4 (Hard). Reordering the labels changes what existing entries mean.
    Engine::RegisterRecord<LevelDifficulty>("LevelDifficulty").Field("difficulties", &LevelDifficulty::difficulties);
    Engine::RegisterRecord<StageDifficultyData>("StageDifficultyData")
        .Field("difficultyList", &StageDifficultyData::difficultyList)
        .Field("levels", &StageDifficultyData::levels);
}

}  // namespace ZBGameplay
