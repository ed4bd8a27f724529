#pragma once
// The nested records of the runner's tuning asset.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/TemplateRef.h"

namespace ZBGameplay {

class CollectibleGroupSO;

struct CollectibleDataBlock {
    // While the level is below the level limiter and the stage below the stage limiter
    // minus one, no collectibles are placed.
    std::int32_t collectablesLevelLimiter = 0;
    std::int32_t collectablesStageLimiter = 3;
    float goodCollectiblesWeight = 0.2f;
    float badCollectiblesWeight = -0.2f;
    float collectableScaleFactor = 0.5f;
    float collectableSpawnAnimTime = 1.0f;    // seconds of grow-in
    float collectableCollectAnimTime = 0.2f;  // seconds of shrink and fly-to-runner
    float sinusoidalAmplitude = 0.2f;         // idle bobbing height
    float sinusoidalFreq = 0.2f;              // bobbing cycles per second
    float sinusoidalOffsetFactor = 1.0f;      // phase shift per unit of world depth
    float rotatingSpeed = 1.0f;               // read by nothing
};

struct VFXBlock {
    Engine::TemplateRef collectablePickUp;
    Engine::TemplateRef collectablePickUpBad;
    Engine::TemplateRef characterChange;
    Engine::TemplateRef characterChangeKid;  // baby and teen stages
};

// Seconds of the level-complete morality bar.
struct MoralityBarBlock {
    float displayDuration = 3.0f;
    float delayBetweenLerps = 0.5f;
    float cursorLerpDuration = 0.35f;
    float sequenceCompleteDelay = 0.5f;
};

// The collectible groups to pick from for one stage.
struct StageCollectablesList {
    std::vector<std::shared_ptr<CollectibleGroupSO>> stageCollectableGroups;
};

// Per stage of one level.
struct CollectablesList {
    std::vector<StageCollectablesList> collectableGroups;
};

}  // namespace ZBGameplay
