#pragma once
// The finish platform of a stage: shows the heaven platform while the runner's
// morality is 0 or more and the hell platform below 0, updated when the level is
// generated and whenever the morality changes.
//
// Content: {"type": "EndChunkController", "m_hellPlatform": {"ref": 40}, "m_heavenPlatform": {"ref": 41}}

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ZBGameplay {

class EndChunkController : public Engine::Component {
public:
    void UpdatePlatformModel();

    void Awake() override;

    Engine::Ref<Engine::GameObject> m_hellPlatform;
    Engine::Ref<Engine::GameObject> m_heavenPlatform;

private:
    void OnLevelGenerated();
    void OnMoralityChanged(float increment, float finalMorality);

    Engine::Subscription m_onLevelGenerated;
    Engine::Subscription m_onMoralityChanged;
};

}  // namespace ZBGameplay
