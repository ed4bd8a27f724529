#pragma once
// Keeps the finish camera rig's anchor on the runner: every frame, while a runner
// exists, this object moves to the runner's position.
//
// Content: {"type": "LevelCompletePath"}

#include "engine/scene/Component.h"

namespace ZBGameplay {

class LevelCompletePath : public Engine::Component {
public:
    void Update() override;
};

}  // namespace ZBGameplay
