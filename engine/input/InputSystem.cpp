/*
 * Creates a world's input system on first request and starts its input frame from unscaled time,
 * so time scaling leaves input alone.
 */
#include "engine/input/InputSystem.h"

#include <memory>

#include "engine/world/World.h"

namespace Engine {

PointerInput& InputSystem::Of(World& world) {
    if (InputSystem* system = world.GetSystem<InputSystem>()) return system->Input();
    return world.AddSystem(std::make_unique<InputSystem>()).Input();
}

void InputSystem::EarlyUpdate(World& world) {
    m_input.BeginFrame(world.Time().UnscaledDeltaTime());
}

}  // namespace Engine
