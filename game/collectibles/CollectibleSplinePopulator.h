#pragma once
// The populator of collectible placeholders: the start row and every middle row is a
// pair, the good placeholder on one side and the bad one on the other (which side is
// a coin toss per row); the end row is the base's. Ground is layer 0 unless set.
//
// Content: {"type": "CollectibleSplinePopulator", "m_populatedSpline": {...}, "m_populateRoot": {...},
//           "m_splineSeparation": 1.75, "m_spacing": 9,
//           "m_goodCollectiblePrefab": {"resource": "Prefabs/Collectibles/GoodPlaceholder"},
//           "m_badCollectiblePrefab": {"resource": "Prefabs/Collectibles/BadPlaceholder"}}

#include "engine/content/TemplateRef.h"
#include "game/collectibles/SplinePopulatorBase.h"

namespace ZBGameplay {

class CollectibleSplinePopulator : public SplinePopulatorBase {
public:
    CollectibleSplinePopulator();

    // Editor-set.
    Engine::TemplateRef m_goodCollectiblePrefab;
    Engine::TemplateRef m_badCollectiblePrefab;

protected:
    void SpawnStartPrefab() override;
    void SpawnMiddlePrefab(float dist) override;

private:
    void SpawnPair(float dist);
};

}  // namespace ZBGameplay
