#pragma once
// The world's pointer and key input: one PointerInput per world, whose frame starts at
// the top of every Tick (after time advances, before starts, fixed steps and Update).
//
//   const PointerInput& input = InputSystem::Of(GetWorld());
//   if (input.WentDown(0)) m_startPos = input.Position(0);
//
// The desktop backend feeds it between ticks; tests and the autoplay bot Play() a
// PointerScript on it. Systems that read input in their own callbacks should be added
// after this one, so they see the current frame: ask for it before adding them.

#include "engine/input/PointerInput.h"
#include "engine/world/WorldSystem.h"

namespace Engine {

class World;

class InputSystem final : public WorldSystem {
public:
    // The world's input, made the first time it is asked for.
    static PointerInput& Of(World& world);

    PointerInput& Input() { return m_input; }
    void EarlyUpdate(World& world) override;

private:
    PointerInput m_input;
};

}  // namespace Engine
