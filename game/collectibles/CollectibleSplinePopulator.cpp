/*
 * Fills the start and middle row hooks of the base's population pass, both through one pair spawn
 * that decides which template goes left.
 */
#include "game/collectibles/CollectibleSplinePopulator.h"

#include "engine/scene/LayerMask.h"
#include "engine/world/World.h"

namespace ZBGameplay {

CollectibleSplinePopulator::CollectibleSplinePopulator() {
    m_groundCollisionLayer = Engine::LayerMask::Bit(Engine::LayerMask::kDefault);
}

void CollectibleSplinePopulator::SpawnStartPrefab() {
    SpawnPair(0.0f);
}

void CollectibleSplinePopulator::SpawnMiddlePrefab(float dist) {
    SpawnPair(dist);
}

void CollectibleSplinePopulator::SpawnPair(float dist) {
    // The base skips the row when either template is unset, and with a separation of about zero
    // only the left one is placed.
    const bool goodOnLeft = GetWorld().Random().Value01() < 0.5f;
    const Engine::TemplateRef& left = goodOnLeft ? m_goodCollectiblePrefab : m_badCollectiblePrefab;
    const Engine::TemplateRef& right = goodOnLeft ? m_badCollectiblePrefab : m_goodCollectiblePrefab;
    InstantiatePrefab(left, right, dist, m_splineSeparation);
}

}  // namespace ZBGameplay
