#pragma once
// The morality bar of the game screen: the cursor slides to the runner's morality on
// every MoralityChangedEvent. The middle mark shows only when the current job has
// three paths (a neutral one among them).
//
// Content: {"type": "MoralityMeter", "m_positionIndicator": {"ref": 3, "component": "RectTransform"},
//           "m_moralityMeter": {"ref": 2, "component": "RectTransform"}, "m_meterLerpTime": 0.2,
//           "m_neutralMoralityPip": {"ref": 4, "component": "Image"}}

#include "engine/events/Subscription.h"
#include "game/meters/MoralityBarBase.h"

namespace ZBGameplay {

class MoralityMeter : public MoralityBarBase {
public:
    void Awake() override;
    // Takes the bar's width and places the cursor at once at the runner's morality.
    void Start() override;

    float m_meterLerpTime = 0.2f;  // seconds

protected:
    float SlideDuration() const override { return m_meterLerpTime; }

private:
    void OnMoralityChanged(float increment, float finalMorality);

    Engine::Subscription m_onMoralityChanged;
};

}  // namespace ZBGameplay
