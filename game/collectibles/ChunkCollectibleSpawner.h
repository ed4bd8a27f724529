#pragma once
// Fills a chunk's collectible placeholders when the chunk starts: once the level's
// spawner has drawn a pair, every object of the chunk tagged "GoodCollectible" gets
// the pair's good model, every one tagged "BadCollectible" the bad one, growing in
// with a bounce. Ends without filling when the stage gets no collectibles or the
// draw found none.
//
// Content: {"type": "ChunkCollectibleSpawner"}

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace ZBGameplay {

class CollectiblePairSO;

class ChunkCollectibleSpawner : public Engine::Component {
public:
    void Start() override;

    // Still waiting for the level spawner's pair.
    bool IsWaiting() const { return IsRoutineRunning(m_spawnRoutine); }

    // Puts the pair's models under the chunk's placeholders (the fill step itself).
    void SpawnCollectibles(const CollectiblePairSO& pair);

private:
    Engine::Routine SpawnWhenReady();

    Engine::RoutineHandle m_spawnRoutine;
};

}  // namespace ZBGameplay
