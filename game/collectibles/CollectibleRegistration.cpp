/*
 * Tells the component registry which collectible types content can name and which members its
 * fields fill. One call registers the path and physics types first, then the two configuration
 * records, then the components. Each string is the key used in content and each member pointer is
 * its target, so changing a string breaks content that uses it, while renaming a member only needs
 * the pointer updated here.
 */
#include "game/collectibles/CollectibleRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/paths/PathRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "game/collectibles/ChunkCollectibleSpawner.h"
#include "game/collectibles/Collectible.h"
#include "game/collectibles/CollectibleGroupSO.h"
#include "game/collectibles/CollectiblePairSO.h"
#include "game/collectibles/CollectibleSplinePopulator.h"
#include "game/collectibles/LevelCollectibleSpawner.h"
#include "game/collectibles/SplineFollower.h"
#include "game/collectibles/SplinePopulator.h"
#include "game/collectibles/SplinePopulatorBase.h"

namespace ZBGameplay {

void RegisterCollectibleTypes() {
    Engine::RegisterPathTypes();
    Engine::RegisterPhysicsTypes();  // the items' trigger colliders
    Engine::RegisterRecord<CollectiblePairSO>("CollectiblePairSO")
        .Field("m_goodCollectible", &CollectiblePairSO::m_goodCollectible)
        .Field("m_badCollectible", &CollectiblePairSO::m_badCollectible);
    // Content lists the pairs as resource paths, so one pair asset can be named by more than one
    // group.
    Engine::RegisterRecord<CollectibleGroupSO>("CollectibleGroupSO")
        .Field("m_collectiblePairs", &CollectibleGroupSO::m_collectiblePairs);

    // No fields are registered for these three, so content gives only their type. The chunk
    // spawner and the item take their settings from ConfigParams at run time.
    Engine::RegisterComponent<LevelCollectibleSpawner>("LevelCollectibleSpawner");
    Engine::RegisterComponent<ChunkCollectibleSpawner>("ChunkCollectibleSpawner");
    Engine::RegisterComponent<Collectible>("Collectible");

    Engine::RegisterComponent<SplinePopulatorBase>("SplinePopulatorBase")
        .Field("m_populatedSpline", &SplinePopulatorBase::m_populatedSpline)
        .Field("m_populateRoot", &SplinePopulatorBase::m_populateRoot)
        .Field("m_splineSeparation", &SplinePopulatorBase::m_splineSeparation)
        .Field("m_spacing", &SplinePopulatorBase::m_spacing)
        .Field("m_groundCollisionLayer", &SplinePopulatorBase::m_groundCollisionLayer)
        .Field("m_startPrefab", &SplinePopulatorBase::m_startPrefab)
        .Field("m_endPrefab", &SplinePopulatorBase::m_endPrefab)
        .Field("m_middlePrefabs", &SplinePopulatorBase::m_middlePrefabs);
    // Takes the eight fields registered for SplinePopulatorBase through Inherit and adds only the
    // good and bad prefabs, so a field added to the base registration needs no second entry here.
    Engine::RegisterComponent<CollectibleSplinePopulator>("CollectibleSplinePopulator")
        .Inherit<SplinePopulatorBase>()
        .Field("m_goodCollectiblePrefab", &CollectibleSplinePopulator::m_goodCollectiblePrefab)
        .Field("m_badCollectiblePrefab", &CollectibleSplinePopulator::m_badCollectiblePrefab);
    // Repeats the eight field names of SplinePopulatorBase, but binds them to its own members and
    // without Inherit. A field added to the base registration therefore does not reach this type;
    // it has to be listed here as well.
    Engine::RegisterComponent<SplinePopulator>("SplinePopulator")
        .Field("m_populatedSpline", &SplinePopulator::m_populatedSpline)
        .Field("m_populateRoot", &SplinePopulator::m_populateRoot)
        .Field("m_splineSeparation", &SplinePopulator::m_splineSeparation)
        .Field("m_spacing", &SplinePopulator::m_spacing)
        .Field("m_groundCollisionLayer", &SplinePopulator::m_groundCollisionLayer)
        .Field("m_startPrefab", &SplinePopulator::m_startPrefab)
        .Field("m_endPrefab", &SplinePopulator::m_endPrefab)
        .Field("m_middlePrefabs", &SplinePopulator::m_middlePrefabs);
    Engine::RegisterComponent<SplineFollower>("SplineFollower")
        .Field("m_spline", &SplineFollower::m_spline)
        .Field("m_smoothness", &SplineFollower::m_smoothness)
        .Field("m_controller", &SplineFollower::m_controller);
}

}  // namespace ZBGameplay
