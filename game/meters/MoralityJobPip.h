#pragma once
// One job icon of a morality bar (bad, neutral or good end): it shows the job its side
// of the current job's links leads to, once that job has been met ("JOBS_ENCOUNTERED"),
// and is highlighted while the morality points to its side.
//
// Sides by final morality follow the rule that picks the next job: with three paths
// <= -1/3 NEGATIVE, <= 1/3 NEUTRAL, else POSITIVE; with two paths <= 0 NEGATIVE, else
// POSITIVE; otherwise no side. A level-complete pip starts on the side the stage ended on.
//
// Content: {"type": "MoralityJobPip", "m_icon": {"ref": 2, "component": "Image"},
//           "m_defaultIcon": {"ref": 3, "component": "Image"}, "m_highlight": {"ref": 4, "component": "Image"},
//           "m_moralityType": "NEGATIVE", "m_isLvlComplete": true}

#include <optional>
#include <string>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/meters/MoralityType.h"

namespace ZBGameplay {

class PlayerController;

class MoralityJobPip : public Engine::Component {
public:
    // The neutral band's half width as the bar's art shows it; the sides themselves come
    // from the next-job rule (SideForMorality).
    static constexpr float THIRD_OF_ONE = 0.33f;

    // The side a morality points to for a job with `numPaths` paths; none for other counts.
    static std::optional<MoralityType> SideForMorality(float morality, int numPaths);

    // Calls UpdateHighlightAndIcon(NEUTRAL), then listens to morality changes.
    void Awake() override;
    // A level-complete pip: highlights the side of the runner's final morality.
    void Start() override;

    // Highlights this pip when `type` is its side, then shows its side's job once met.
    void UpdateHighlightAndIcon(MoralityType type);
    // Icon on, placeholder off.
    void ShowPip();
    // Icon off, placeholder on.
    void HideJobPip();
    // Icon and placeholder off.
    void HideAll();

    MoralityType MoralityTypeOf() const { return m_moralityType; }

    Engine::Ref<Engine::Image> m_icon;
    Engine::Ref<Engine::Image> m_defaultIcon;
    Engine::Ref<Engine::Image> m_highlight;
    MoralityType m_moralityType = MoralityType::NEUTRAL;
    // Take the job from the live runner (true) or from the saved current job (false).
    bool m_isLvlComplete = true;

private:
    void OnMoralityChanged(float increment, float finalMorality);
    // The job this pip's bar is about: see m_isLvlComplete.
    std::string CurrentNodeId();

    Engine::Ref<PlayerController> m_playerCon;
    std::string m_currentNode;
    Engine::Subscription m_onMoralityChanged;
};

}  // namespace ZBGameplay
