#pragma once
// The finish platform of a stage: shows the heaven platform while the runner's
// morality is 0 or more and the hell platform below 0, updated when the level is
// generated and whenever the morality changes. When a life ends on it, ShowEnding
// fixes the side the life ends on and switches on that platform's "Ending" child (the
// light or the fissures); later morality changes no longer move it.
//
// Content: {"type": "EndChunkController", "m_hellPlatform": {"ref": 40}, "m_heavenPlatform": {"ref": 41}}

#include "engine/events/Subscription.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ZBGameplay {

class EndChunkController : public Engine::Component {
public:
    void UpdatePlatformModel();
    // The life ends here, in hell or in heaven: that platform shows, its ending centred
    // on `where` (the character), across the road from the platform's middle.
    void ShowEnding(bool hell, const Engine::Vector3& where);
    bool ShowingEnding() const { return m_ending; }

    void Awake() override;

    Engine::Ref<Engine::GameObject> m_hellPlatform;
    Engine::Ref<Engine::GameObject> m_heavenPlatform;

private:
    void OnLevelGenerated();
    void OnMoralityChanged(float increment, float finalMorality);
    void ShowPlatforms(bool hell);

    bool m_ending = false;

    Engine::Subscription m_onLevelGenerated;
    Engine::Subscription m_onMoralityChanged;
};

}  // namespace ZBGameplay
