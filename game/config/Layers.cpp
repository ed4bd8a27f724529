/*
 * Binds the game's five layer names to indices 8 to 12; changing a number changes which layer the
 * name selects.
 */
#include "game/config/Layers.h"

#include "engine/scene/LayerMask.h"

namespace ZBGameplay {

void Layers::Define() {
    Engine::LayerMask::Define(8, POST_PROCESSING);
    Engine::LayerMask::Define(9, CHARACTER);
    Engine::LayerMask::Define(10, RAGDOLL);
    Engine::LayerMask::Define(11, TRACK);
    Engine::LayerMask::Define(12, GATE);
}

}  // namespace ZBGameplay
