#pragma once
// One gate of a gate pair across the path. Its trigger collider is tagged "Gate" on
// the layer "Gate"; the runner entering it asks `triggered` (the group's state), and
// for an untriggered gate calls Open and applies `weight` (negated for the hell
// gate) to its morality. The panel, icon, answer text, effect and animator are
// authored; the answer and the group arrive through Setup, which also paints the
// gate's frame and panel in its side's colour, so the player sees at a glance which
// answer is the good one wherever the draw put it.
//
// Content: {"type": "GateController", "m_background": "Panel", "m_vfx": "Vfx",
//           "m_displayIcon": "Answer/Icon", "m_displayText": "Answer/Text",
//           "m_animator": ".", "m_goodColor": "#3FB45A", "m_hellColor": "#D5463A"}

#include <string>

#include "engine/events/Subscription.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace ZBUserInterface {
class UIAnimator;
}

namespace ZBGameplay {

class GateGroupController;

class GateController : public Engine::Component {
public:
    static constexpr const char* ANIM_GATEDISAPPEAR = "GateDisappear";

    void Awake() override;

    // Stores the answer: the hell flag, the icon (a sprite resource path, empty: none),
    // the text, the weight and the owning group.
    void Setup(bool isHellGate, const std::string& displayIcon, const std::string& displayText, float weighting,
               GateGroupController& group);
    // The runner passed through: hides the panel, the icon and the answer text, shows
    // the effect and tells the group.
    void Open();
    // Plays the disappear animation (no cross-fade).
    void PlayHideAnim();

    bool isHellGate() const { return m_isHellGate; }
    float weight() const { return m_weight; }
    // The group's state; false for a gate that was never set up.
    bool triggered() const;
    GateGroupController* group() const;

    // The handler of MoralityChangedEvent; a gate does nothing on it.
    void GameplayEventsOnMoralityChangedEvent(float increment, float finalMorality);

private:
    friend void RegisterGateTypes();

    // The frame and panel renderers (not the effect) take the side's colour; each
    // keeps its own transparency, the frame a shade darker than the panel.
    void PaintSide();

    Engine::Ref<Engine::GameObject> m_background;
    Engine::Ref<Engine::GameObject> m_vfx;
    Engine::Ref<Engine::Image> m_displayIcon;
    Engine::Ref<Engine::Text> m_displayText;
    Engine::Ref<ZBUserInterface::UIAnimator> m_animator;
    Engine::Color m_goodColor{0.25f, 0.71f, 0.35f, 1.0f};
    Engine::Color m_hellColor{0.84f, 0.27f, 0.23f, 1.0f};
    bool m_isHellGate = false;
    float m_weight = 0.0f;
    Engine::Ref<GateGroupController> m_group;
    Engine::Subscription m_onMoralityChanged;
};

}  // namespace ZBGameplay
