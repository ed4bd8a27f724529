#pragma once
// Marks a trigger before a gate pair where the question box shows the question of
// that pair: the runner entering a collider tagged "ShowQuestion" asks the questions
// manager to show it. The component checks its set-up when it wakes (the tag and a
// trigger collider on its object) and logs what is missing; it does not show the
// question itself, so each entry shows it once.
//
// Content: {"tag": "ShowQuestion", "components": [
//             {"type": "BoxCollider", "m_isTrigger": true, ...}, {"type": "QuestionTrigger"}]}

#include "engine/scene/Component.h"

namespace ZBGameplay {

class QuestionTrigger : public Engine::Component {
public:
    void Awake() override;
    // Whether the object is tagged "ShowQuestion" and has a trigger collider.
    bool IsSetUp() const;
};

}  // namespace ZBGameplay
