#pragma once
// An item model placed under a collectible placeholder: it bobs in a wave along the
// path and, once the runner meets it, shrinks and flies into the runner with a
// pick-up effect. Its weight comes from its placeholder's tag.
//
// Content: {"type": "Collectible"} on the item's root, beside its trigger collider.

#include <cstdint>
#include <limits>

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
    // Whether it may rest out of sight for a while, looked at now and then (see the .cpp).
    void LookAround(double now);

    CollectibleDataBlock m_config;
    bool m_isCollecting = false;
    // Where its last bob put it, under which parent (compared, never followed) at which
    // PoseVersion: it rests only while all three stay.
    Engine::Vector3 m_placed{0.0f};
    const Engine::Transform* m_placedUnder = nullptr;
    std::uint32_t m_parentVersion = 0;
    bool m_bobbed = false;
    double m_lookAgain = 0.0;
    double m_restUntil = -std::numeric_limits<double>::infinity();
};

}  // namespace ZBGameplay
