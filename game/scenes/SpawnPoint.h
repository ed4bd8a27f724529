#pragma once
// Where the runner of a stage is spawned; registers itself with the player manager
// when it comes alive (a later one replaces an earlier one).
//
// Content: {"type": "SpawnPoint"}

#include "engine/scene/Component.h"

namespace ZBGameplay {

class SpawnPoint : public Engine::Component {
public:
    void Awake() override;
};

}  // namespace ZBGameplay
