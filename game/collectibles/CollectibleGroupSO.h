#pragma once
// A theme of collectible pairs (a life stage's items, say), one of which is drawn for
// a stage. A configuration asset (content/resources/Configs/Collectibles/Groups/).
//
// Content: {"m_collectiblePairs": [{"resource": "Configs/Collectibles/Pairs/RattlePair"}, ...]}

#include <memory>
#include <vector>

#include "engine/platform/Random.h"

namespace ZBGameplay {

class CollectiblePairSO;

class CollectibleGroupSO {
public:
    // A uniformly random pair; null when the group has none.
    std::shared_ptr<CollectiblePairSO> GetRandomPair(Engine::Random& random) const;
    // The same on the live world's random source.
    std::shared_ptr<CollectiblePairSO> GetRandomPair() const;

    std::vector<std::shared_ptr<CollectiblePairSO>> m_collectiblePairs;
};

}  // namespace ZBGameplay
