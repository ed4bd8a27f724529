#pragma once
// An engine subsystem that the world steps at fixed points of its frame loop (input,
// physics trigger detection, animation, cameras). Owned by the world (World::AddSystem);
// systems run in the order they were added.

namespace Engine {

class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // After the frame's time advanced and posted work ran, before pending starts
    // (input sampling).
    virtual void EarlyUpdate(World& world) { (void)world; }
    // In each fixed step, right after FixedUpdate (trigger detection).
    virtual void AfterFixedUpdate(World& world) { (void)world; }
    // After LateUpdate, before end-of-frame routines (animation, cameras, drawing data).
    virtual void AfterLateUpdate(World& world) { (void)world; }
};

}  // namespace Engine
