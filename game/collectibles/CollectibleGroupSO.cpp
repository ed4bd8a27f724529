/*
 * Draws one pair by index from the group's list. The overload without arguments borrows the active
 * world's random source and gives null when there is no world.
 */
#include "game/collectibles/CollectibleGroupSO.h"

#include "engine/world/World.h"
#include "game/collectibles/CollectiblePairSO.h"

namespace ZBGameplay {

std::shared_ptr<CollectiblePairSO> CollectibleGroupSO::GetRandomPair(Engine::Random& random) const {
    if (m_collectiblePairs.empty()) return nullptr;
    // With three pairs this asks for Range(0, 3) and relies on the upper bound being excluded,
    // since index 3 would be past the end.
    return m_collectiblePairs[static_cast<std::size_t>(random.Range(0, static_cast<int>(m_collectiblePairs.size())))];
}

std::shared_ptr<CollectiblePairSO> CollectibleGroupSO::GetRandomPair() const {
    Engine::World* world = Engine::World::Active();
    if (!world) return nullptr;
    return GetRandomPair(world->Random());
}

}  // namespace ZBGameplay
