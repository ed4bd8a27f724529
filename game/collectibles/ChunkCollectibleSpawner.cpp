/*
 * Waits in a coroutine for the level's collectible pair, then instantiates one model under each
 * tagged placeholder of the chunk. Start launches SpawnWhenReady, which leaves early when the
 * stage is limited or no pair can come, and otherwise polls LevelCollectibleSpawner once a frame
 * before handing the pair to SpawnCollectibles. That fill step reads the configuration again
 * itself and falls back to a default block.
 */
#include "game/collectibles/ChunkCollectibleSpawner.h"

#include <vector>

#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"
#include "game/collectibles/CollectiblePairSO.h"
#include "game/collectibles/LevelCollectibleSpawner.h"
#include "game/config/ConfigParams.h"
#include "game/config/Tags.h"
#include "game/progress/GameProgressManager.h"
#include "toolkit/extensions/AutoExtensions.h"

namespace ZBGameplay {

void ChunkCollectibleSpawner::Start() {
    m_spawnRoutine = StartCoroutine(SpawnWhenReady());
}

Engine::Routine ChunkCollectibleSpawner::SpawnWhenReady() {
    const ConfigParams* params = ConfigParams::Instance();
    if (!params) co_return;
    if (LevelCollectibleSpawner::IsLimited(params->collectibleConfig(), GameProgressManager::CurrentLevel(),
                                           GameProgressManager::CurrentStage())) {
        co_return;
    }
    LevelCollectibleSpawner* level = LevelCollectibleSpawner::Instance();
    if (!level) co_return;
    // Held as a Ref because the wait spans frames: the spawner may be destroyed meanwhile, which
    // the loop condition and the check after the loop notice.
    Engine::Ref<LevelCollectibleSpawner> spawner(level);
    // The first stage after a fresh start waits for the draw on GameStarted; a draw that
    // found nothing (reported by the spawner) leaves the chunk empty.
    while (spawner && !spawner->CollectiblePair()) {
        if (spawner->HasNoPair()) co_return;
        co_await Engine::NextFrame{};
    }
    if (!spawner) co_return;
    const std::shared_ptr<CollectiblePairSO> pair = spawner->CollectiblePair();
    SpawnCollectibles(*pair);
}

void ChunkCollectibleSpawner::SpawnCollectibles(const CollectiblePairSO& pair) {
    const ConfigParams* params = ConfigParams::Instance();
    const CollectibleDataBlock config = params ? params->collectibleConfig() : CollectibleDataBlock{};
    const Engine::Vector3 fullScale(config.collectableScaleFactor);

    // Collected first: the items instantiated below join the hierarchy being walked.
    std::vector<Engine::Transform*> nodes = GetGameObject().GetComponentsInChildren<Engine::Transform>(true);
    // Refs instead of pointers, so a placeholder destroyed while others are being filled reads as
    // null and is skipped.
    std::vector<Engine::Ref<Engine::GameObject>> placeholders;
    placeholders.reserve(nodes.size());
    for (Engine::Transform* node : nodes) placeholders.emplace_back(&node->GetGameObject());

    for (const Engine::Ref<Engine::GameObject>& placeholder : placeholders) {
        if (!placeholder) continue;
        const Engine::TemplateRef* model = nullptr;
        if (placeholder->CompareTag(Tags::GOOD_COLLECTIBLE)) {
            model = &pair.GoodCollectible();
        } else if (placeholder->CompareTag(Tags::BAD_COLLECTIBLE)) {
            model = &pair.BadCollectible();
        } else {
            continue;
        }
        Engine::Transform& slot = placeholder->GetTransform();
        Engine::GameObject* item = GetWorld().Instantiate(*model, &slot);
        if (!item) continue;  // the missing template is logged by the instantiation
        // Sets the slot's world rotation, so the item, whose local rotation is identity, faces
        // half a turn about the vertical axis whatever the chunk's heading.
        slot.SetRotation(Engine::Euler(0.0f, 180.0f, 0.0f));
        Engine::Transform& itemTransform = item->GetTransform();
        itemTransform.SetLocalPosition(Engine::Vector3(0.0f));
        itemTransform.SetLocalRotation(Engine::IdentityRotation());
        // Zero from the start, so the item does not show at its template's size before the tween
        // takes over and grows it to collectableScaleFactor on all axes.
        itemTransform.SetLocalScale(Engine::Vector3(0.0f));
        AutoExtensions::AutoScaleTo(itemTransform, Engine::Vector3(0.0f), fullScale, config.collectableSpawnAnimTime,
                                    ZBEase::Type::OUT_BOUNCE, {}, {}, true, false);
    }
}

}  // namespace ZBGameplay
