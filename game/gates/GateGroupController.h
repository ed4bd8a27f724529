#pragma once
// A pair of gates across the path carrying the good and the bad answer of one
// question. Setup (called by the chunk container when the stage comes alive) draws a
// question of the current stage type, puts the bad answer on the left or the right
// gate with equal odds and the good one on the other, and queues the question with
// the questions manager so the question box can show it before the pair. Once either
// gate is opened the group is triggered for good and both gates disappear.
//
// Content: {"type": "GateGroupController", "m_leftGate": "Left", "m_rightGate": "Right"}

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ZBGameplay {

class GateController;

class GateGroupController : public Engine::Component {
public:
    void Setup();
    // One of the gates was opened: both play their disappear animation.
    void Triggered();

    bool triggered() const { return m_groupTriggered; }
    GateController* leftGate() const { return m_leftGate.Get(); }
    GateController* rightGate() const { return m_rightGate.Get(); }

private:
    friend void RegisterGateTypes();

    Engine::Ref<GateController> m_leftGate;
    Engine::Ref<GateController> m_rightGate;
    bool m_groupTriggered = false;
};

}  // namespace ZBGameplay
