#pragma once
// An item model placed under a collectible placeholder: it bobs in a wave along the
// path and, once the runner meets it, shrinks and flies into the runner with a
// pick-up effect. Its weight comes from its placeholder's tag.
//
// Content: {"type": "Collectible"} on the item's root, beside its trigger collider.

#include "engine/scene/Component.h"
#include "game/config/ConfigBlocks.h"

namespace ZBGameplay {

class Collectible : public Engine::Component {
public:
    static constexpr float VFX_DESTROY_DELAY = 2.0f;

    void Start() override;
    void Update() override;

    // The morality weight: good if the placeholder is tagged "GoodCollectible", else bad.
    float Weight() const;
    bool IsCollecting() const { return m_isCollecting; }
    // Colliders off, pick-up effect, then shrink to nothing while flying to the runner,
    // and destroyed at the end.
    void Collect();
    void SpawnVFX();

private:
    bool HasBadParent() const;

    CollectibleDataBlock m_config;
    bool m_isCollecting = false;
};

}  // namespace ZBGameplay
