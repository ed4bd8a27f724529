#pragma once
// One themed pair of item models: the good item and the bad one that stand side by
// side on the path. A configuration asset (content/resources/Configs/Collectibles/Pairs/).
//
// Content: {"m_goodCollectible": {"resource": "Prefabs/Collectibles/Rattle"},
//           "m_badCollectible": {"resource": "Prefabs/Collectibles/BrokenRattle"}}

#include "engine/content/TemplateRef.h"

namespace ZBGameplay {

class CollectiblePairSO {
public:
    const Engine::TemplateRef& GoodCollectible() const { return m_goodCollectible; }
    const Engine::TemplateRef& BadCollectible() const { return m_badCollectible; }

    Engine::TemplateRef m_goodCollectible;
    Engine::TemplateRef m_badCollectible;
};

}  // namespace ZBGameplay
